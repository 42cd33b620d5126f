// Runs a test under user settings whose decimal separator is "." or ",", and restores
// them afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ScopedUserSeparator.h"
#include "u_CoordFromStr.h"

// One parameter of the suite: the name shows in test output and failure messages, and the
// separator is what the user settings are switched to.
struct SeparatorLocale {
    const char* name;
    char separator;
};

inline std::ostream& operator<<(std::ostream& out, const SeparatorLocale& locale) {
    return out << locale.name;
}

inline const SeparatorLocale kSeparatorLocales[] = {{"point", '.'}, {"comma", ','}};

class UnderSeparatorLocale : public testing::TestWithParam<SeparatorLocale> {
  protected:
    void SetUp() override {
        // The assertion checks that the switch took hold, so a machine without the locale fails
        // here once instead of in every case.
        user_ = std::make_unique<ScopedUserSeparator>(GetParam().separator);
        ASSERT_EQ(DecimalSeparator(), GetParam().separator)
            << "no " << GetParam().name << " locale (scripts/bootstrap.sh generates de_DE)";
    }
    void TearDown() override { user_.reset(); }

  private:
    std::unique_ptr<ScopedUserSeparator> user_;
};
