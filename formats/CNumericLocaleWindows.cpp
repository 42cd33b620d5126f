// The C runtime's locale made the thread's own (_configthreadlocale), then its numbers
// those of the C locale, and both put back.
#include <locale.h>

#include <string>

#include "CNumericLocale.h"

struct TCNumericLocale::TSaved {
    int threadMode;
    std::string numeric;
};

TCNumericLocale::TCNumericLocale() {
    const int mode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char* numeric = setlocale(LC_NUMERIC, nullptr);
    saved_ = std::make_unique<TSaved>(TSaved{mode, numeric ? numeric : "C"});
    setlocale(LC_NUMERIC, "C");
}

TCNumericLocale::~TCNumericLocale() {
    setlocale(LC_NUMERIC, saved_->numeric.c_str());
    _configthreadlocale(saved_->threadMode);
}
