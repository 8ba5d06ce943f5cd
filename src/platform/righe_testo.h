#pragma once
// A text file under construction, one line at a time, each ended by CR LF: the web pages and the
// other text files the programs write. The parts are bytes as they stand (Windows-1252).
#include <string>
#include <string_view>
#include <utility>

namespace plat {

class RigheTesto {
  public:
    template <class... T>
    void add(const T&... parts) {
        (out_.append(std::string_view(parts)), ...);
        out_ += "\r\n";
    }
    void append(std::string_view righe) { out_ += righe; }
    bool empty() const { return out_.empty(); }
    const std::string& str() const& { return out_; }
    std::string str() && { return std::move(out_); }

  private:
    std::string out_;
};

}  // namespace plat
