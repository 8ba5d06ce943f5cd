// merolan's start-up against a bare Qt window, side by side in one run: the time from exec to
// the mapping of the main window on an X server of the run's own, and the resident memory 3 s
// after exec. Each round starts the bare window, then every merolan given on the real archive
// and on an archive of made-up draws; the ratios are taken round by round, so that a machine
// whose speed drifts still gives comparable figures.
//
//   startup_bench [--runs N] [--display N] [--draws N] [--bare PATH] [--merolan PATH]...
//   startup_bench --once PROGRAM [ARG...]
//
// --merolan may be given more than once (the program before and after a change); without it the
// build's own is measured. Each merolan runs in a copy of the installation folder, with a home
// folder of the run's own for its settings. --once starts one program on the current DISPLAY in
// the current folder, prints its time to the main window and exits, for whole-process timers.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "archivio.h"
#include "tsv_import.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kAttesaMemoria = 3.0;  // s after exec
constexpr double kAttesaMassima = 30.0;
constexpr const char* kSostituite[] = {"DISPLAY=", "HOME=", "XDG_", "QT_QPA_PLATFORM="};

double secondi(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

[[noreturn]] void fallisce(const std::string& testo) {
    std::fprintf(stderr, "startup_bench: %s\n", testo.c_str());
    std::exit(1);
}

// Starts argv in `cartella` (empty: here) with `ambiente` (empty: this one), output discarded.
pid_t avvia(const std::vector<std::string>& argv, const std::string& cartella,
            const std::vector<std::string>& ambiente) {
    std::vector<char*> a, e;
    for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (const auto& s : ambiente) e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) fallisce("fork");
    if (pid == 0) {
        const int nulla = open("/dev/null", O_RDWR);
        dup2(nulla, 1);
        dup2(nulla, 2);
        if (!cartella.empty() && chdir(cartella.c_str()) != 0) _exit(126);
        execve(a[0], a.data(), ambiente.empty() ? environ : e.data());
        _exit(127);
    }
    return pid;
}

void termina(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Processor time of all the threads of a process so far, in s: a figure that another load on the
// machine disturbs less than the time on the clock.
double processore(pid_t pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(t.path() / "schedstat");
        double v = 0;
        if (in >> v) ns += v;
    }
    return ns / 1e9;
}

// Resident memory of a process in MB, from the kernel's own accounting.
double residente(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string riga;
    while (std::getline(in, riga))
        if (riga.rfind("VmRSS:", 0) == 0) return std::atof(riga.c_str() + 6) / 1024.0;
    return 0;
}

class Display {
  public:
    explicit Display(const std::string& nome) {
        c_ = xcb_connect(nome.c_str(), nullptr);
        if (xcb_connection_has_error(c_)) {
            xcb_disconnect(c_);
            c_ = nullptr;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        // Every window mapped on the root is reported.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        pid_ = atomo("_NET_WM_PID");
        tipo_ = atomo("_NET_WM_WINDOW_TYPE");
        normale_ = atomo("_NET_WM_WINDOW_TYPE_NORMAL");
        xcb_flush(c_);
    }
    ~Display() {
        if (c_) xcb_disconnect(c_);
    }
    bool ok() const { return c_ != nullptr; }

    // Waits for a normal top-level window of process `pid` to be mapped; the time since `t0`
    // and the process's processor time by then, or nothing when the process ends or the wait
    // runs out first.
    std::optional<std::pair<double, double>> attendiFinestra(pid_t pid, Clock::time_point t0) {
        while (secondi(t0, Clock::now()) < kAttesaMassima) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
                const bool mappa = (ev->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                const bool trovata = mappa && !m->override_redirect && principale(m->window, pid);
                const auto t = Clock::now();
                std::free(ev);
                if (trovata) return std::pair{secondi(t0, t), processore(pid)};
            }
            if (xcb_connection_has_error(c_)) fallisce("lost the connection to the X server");
            if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&p, 1, 5);
        }
        return std::nullopt;
    }

  private:
    xcb_atom_t atomo(const char* nome) {
        auto r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return a;
    }
    std::vector<uint32_t> proprieta(xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo) {
        std::vector<uint32_t> v;
        auto r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, nome, tipo, 0, 16), nullptr);
        if (r && r->format == 32) {
            const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r));
            v.assign(d, d + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return v;
    }
    // A window of the process that is neither the splash window nor a dialog.
    bool principale(xcb_window_t w, pid_t pid) {
        const auto p = proprieta(w, pid_, XCB_ATOM_CARDINAL);
        if (p.empty() || p[0] != static_cast<uint32_t>(pid)) return false;
        const auto t = proprieta(w, tipo_, XCB_ATOM_ATOM);
        // The types in order of preference; Qt adds the normal one last to every window.
        return t.empty() || t[0] == normale_;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pid_ = 0, tipo_ = 0, normale_ = 0;
};

struct Soggetto {
    std::string nome;
    std::string programma;
    std::string cartella;  // working directory; empty: the run's own folder
    std::vector<double> avvio, cpu, memoria;
};

struct Misura {
    double avvio = 0;
    double cpu = 0;
    double memoria = 0;
};

std::optional<Misura> misura(Display& d, const Soggetto& s, const std::string& cartella,
                             const std::vector<std::string>& ambiente) {
    const auto t0 = Clock::now();
    const pid_t pid = avvia({s.programma}, s.cartella.empty() ? cartella : s.cartella, ambiente);
    const auto t = d.attendiFinestra(pid, t0);
    if (!t) {
        termina(pid);
        return std::nullopt;
    }
    std::this_thread::sleep_until(t0 + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kAttesaMemoria)));
    Misura m{t->first, t->second, residente(pid)};
    termina(pid);
    return m;
}

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string intervallo(const std::vector<double>& v, const char* formato) {
    char b[96];
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::string f = std::string(formato) + " [" + formato + " .. " + formato + "]";
    std::snprintf(b, sizeof b, f.c_str(), mediana(v), *lo, *hi);
    return b;
}

int unaVolta(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    Display d(display ? display : "");
    if (!d.ok()) fallisce("no X server on DISPLAY");
    const std::vector<std::string> args(argv, argv + argc);
    const auto t0 = Clock::now();
    const pid_t pid = avvia(args, std::string(), {});
    const auto t = d.attendiFinestra(pid, t0);
    const double rss = residente(pid);
    termina(pid);
    if (!t) fallisce("the main window did not appear");
    std::printf("%.3f s to the main window (%.3f s of processor), %.1f MB resident\n", t->first,
                t->second, rss);
    return 0;
}

// A copy of the installation folder; with `estrazioni` > 0 its archive is replaced by the real
// draws extended with made-up ones to that many.
std::string cartellaDi(const fs::path& base, const std::string& nome, int estrazioni) {
    const fs::path dest = base / nome;
    fs::copy(MEROLAN_INSTALL_DIR, dest, fs::copy_options::recursive);
    if (estrazioni > 0) {
        auto a = std::make_unique<arch::Archivio>();
        arch::loadBenchArchive(*a, LOTTO_TSV, estrazioni);
        a->dir = dest.string() + "/";
        a->RegistraNum();
    }
    return dest.string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--once") return unaVolta(argc - 2, argv + 2);
    int giri = 5;
    int numero = -1;
    int estrazioni = arch::kMaxEst;
    std::string nuda = BARE_WINDOW;
    std::vector<std::string> programmi;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool valore = i + 1 < argc;
        if (a == "--runs" && valore)
            giri = std::max(1, std::atoi(argv[++i]));
        else if (a == "--display" && valore)
            numero = std::atoi(argv[++i]);
        else if (a == "--draws" && valore)
            estrazioni = std::clamp(std::atoi(argv[++i]), 1, arch::kMaxEst);
        else if (a == "--bare" && valore)
            nuda = argv[++i];
        else if (a == "--merolan" && valore)
            programmi.push_back(fs::absolute(argv[++i]).string());
        else
            fallisce(
                "usage: startup_bench [--runs N] [--display N] [--draws N] [--bare PATH] "
                "[--merolan PATH]...  |  --once PROGRAM [ARG...]");
    }
    if (programmi.empty()) programmi.push_back(MEROLAN_INSTALL_DIR "/merolan");

    char modello[] = "/tmp/startup_bench.XXXXXX";
    if (!mkdtemp(modello)) fallisce("cannot make a temporary folder");
    const fs::path base = modello;
    const std::string reale = cartellaDi(base, "reale", 0);
    const std::string estesa = cartellaDi(base, "estesa", estrazioni);
    const fs::path casa = base / "casa";
    fs::create_directories(casa / "run");
    fs::permissions(casa / "run", fs::perms::owner_all);

    // An X server of the run's own, on the first free display from 90 unless one is given.
    if (numero < 0)
        for (numero = 90; fs::exists("/tmp/.X" + std::to_string(numero) + "-lock"); ++numero) {
        }
    const std::string display = ":" + std::to_string(numero);
    const pid_t xvfb =
        avvia({"/usr/bin/Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
              std::string(), {});
    std::unique_ptr<Display> d;
    for (int i = 0; i < 200 && !(d && d->ok()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        d = std::make_unique<Display>(display);
    }
    if (!d->ok()) {
        termina(xvfb);
        fallisce("Xvfb does not start on " + display);
    }

    // The programs see this X server and keep their settings in the run's own home folder.
    std::vector<std::string> ambiente;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const auto sostituita = [&v](const char* via) { return v.rfind(via, 0) == 0; };
        if (std::none_of(std::begin(kSostituite), std::end(kSostituite), sostituita))
            ambiente.push_back(v);
    }
    ambiente.push_back("DISPLAY=" + display);
    ambiente.push_back("HOME=" + casa.string());
    ambiente.push_back("XDG_CONFIG_HOME=" + (casa / ".config").string());
    ambiente.push_back("XDG_RUNTIME_DIR=" + (casa / "run").string());
    ambiente.push_back("QT_QPA_PLATFORM=xcb");

    std::vector<Soggetto> soggetti(1);
    soggetti[0].nome = "bare Qt window";
    soggetti[0].programma = nuda;
    for (const std::string& p : programmi)
        for (const auto& [nome, cartella] :
             {std::pair{p + ", real archive", reale},
              std::pair{p + ", " + std::to_string(estrazioni) + " draws", estesa}}) {
            soggetti.emplace_back();
            soggetti.back().nome = nome;
            soggetti.back().programma = p;
            soggetti.back().cartella = cartella;
        }

    // One round not counted: the first start writes the settings' defaults and warms the caches.
    std::printf("%d rounds on %s, after one not counted\n", giri, display.c_str());
    bool fallito = false;
    for (int g = 0; g <= giri && !fallito; ++g)
        for (Soggetto& s : soggetti) {
            const auto m = misura(*d, s, base.string(), ambiente);
            if (!m) {
                std::fprintf(stderr, "startup_bench: %s: the main window did not appear\n",
                             s.nome.c_str());
                fallito = true;
                break;
            }
            if (g == 0) continue;
            s.avvio.push_back(m->avvio);
            s.cpu.push_back(m->cpu);
            s.memoria.push_back(m->memoria);
        }
    d.reset();
    termina(xvfb);
    fs::remove_all(base);
    if (fallito) return 1;

    const Soggetto& n = soggetti[0];
    std::printf("\nmedian [min .. max] of %d rounds\n", giri);
    for (const Soggetto& s : soggetti) {
        std::vector<double> rapporti, rapportiCpu, differenze;
        for (int g = 0; g < giri; ++g) {
            rapporti.push_back(s.avvio[static_cast<std::size_t>(g)] /
                               n.avvio[static_cast<std::size_t>(g)]);
            rapportiCpu.push_back(s.cpu[static_cast<std::size_t>(g)] /
                                  n.cpu[static_cast<std::size_t>(g)]);
            differenze.push_back(s.memoria[static_cast<std::size_t>(g)] -
                                 n.memoria[static_cast<std::size_t>(g)]);
        }
        std::printf(
            "%s\n  exec to main window %s s, %s x the bare window\n"
            "  processor time by then %s s, %s x the bare window\n"
            "  resident 3 s after exec %s MB, %s MB over the bare window\n",
            s.nome.c_str(), intervallo(s.avvio, "%.3f").c_str(),
            intervallo(rapporti, "%.2f").c_str(), intervallo(s.cpu, "%.3f").c_str(),
            intervallo(rapportiCpu, "%.2f").c_str(), intervallo(s.memoria, "%.1f").c_str(),
            intervallo(differenze, "%+.1f").c_str());
    }
    return 0;
}
