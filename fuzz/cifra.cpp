// The control file's cipher: on any bytes, deciphering undoes enciphering and back, the length
// is kept, and the stream form gives what the buffer form gives.
#include <sstream>

#include "supporto.h"
#include "thbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto box = upd::THBox::forControlFile(upd::CipherSettings{});
    std::string_view in = fuzz::testo(data, size);
    std::string dec = box->Decode(in);
    std::string enc = box->Encode(in);
    fuzz::verifica(dec.size() == in.size() && enc.size() == in.size(), "the length is kept");
    fuzz::verifica(box->Encode(dec) == in, "enciphering undoes deciphering");
    fuzz::verifica(box->Decode(enc) == in, "deciphering undoes enciphering");
    std::istringstream is{std::string(in)};
    std::ostringstream os;
    std::size_t got = box->DecodeStream(is, os, in.size());
    fuzz::verifica(got == in.size() && os.str() == dec, "the stream deciphers as the buffer");
    return 0;
}
