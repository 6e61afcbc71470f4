#pragma once

#include <QString>

// A text of the tests' sources, which are UTF-8, as a QString.
inline QString u(const char* text) { return QString::fromUtf8(text); }
