// The first character of the decimal symbol of the user's regional settings, "." when
// it cannot be read or is no single ASCII character.
#pragma once

char ReadUserSeparator();
