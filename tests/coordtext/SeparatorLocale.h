// Runs a test under a user locale whose decimal separator is "." or ",", and restores
// the environment afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "u_CoordFromStr.h"

struct SeparatorLocale {
    const char* name;
    char separator;
};

inline std::ostream& operator<<(std::ostream& out, const SeparatorLocale& locale) {
    return out << locale.name;
}

inline const SeparatorLocale kSeparatorLocales[] = {{"C", '.'}, {"de_DE.UTF-8", ','}};

class UnderSeparatorLocale : public testing::TestWithParam<SeparatorLocale> {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", GetParam().name, 1);
        ReadDecimalSeparator();
        ASSERT_EQ(DecimalSeparator(), GetParam().separator)
            << "locale " << GetParam().name << " missing (scripts/bootstrap.sh generates it)";
    }
    void TearDown() override {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
        ReadDecimalSeparator();
    }

  private:
    std::optional<std::string> saved_;
};
