// The thread's own locale (uselocale), the C one made once for the whole process.
#include <locale.h>

#include "CNumericLocale.h"

struct TCNumericLocale::TSaved {
    locale_t previous;
};

TCNumericLocale::TCNumericLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    saved_ = std::make_unique<TSaved>(TSaved{uselocale(classic)});
}

TCNumericLocale::~TCNumericLocale() { uselocale(saved_->previous); }
