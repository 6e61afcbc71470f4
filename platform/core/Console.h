#pragma once

#include <QString>

namespace platform {

// Writes the program's answer to a command line (its version, its options, why it refused
// them) where the user who typed it reads it: standard output or standard error as the
// program got them. On Windows the program is a window program, which gets no console of its
// own: started from a console (cmd.exe) it writes into that one, and a redirected output
// (a file, a pipe) gets the text in UTF-8.
void writeToConsole(const QString& text, bool error);

} // namespace platform
