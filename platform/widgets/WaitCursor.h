#pragma once

#include <QGuiApplication>

namespace platform {

// While it lasts, the program shows the wait cursor over all its windows: work that keeps
// the operator waiting for seconds says so instead of looking hung.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace platform
