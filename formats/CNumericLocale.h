// While it lives, numbers that the C library prints or reads on the calling thread have a
// decimal point, as in the C locale, whatever locale the process runs in (the window's is
// the user's). For libraries that print numbers through printf, as libxlsxwriter does its
// cells'; other threads keep their locale.
#pragma once

#include <memory>

class TCNumericLocale {
  public:
    TCNumericLocale();
    ~TCNumericLocale();
    TCNumericLocale(const TCNumericLocale&) = delete;
    TCNumericLocale& operator=(const TCNumericLocale&) = delete;

  private:
    struct TSaved;
    std::unique_ptr<TSaved> saved_;
};
