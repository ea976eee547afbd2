// Tests that decode images or lay out text need a GUI application (fonts,
// image plug-ins); this starts one offscreen unless a platform was chosen.
#pragma once

#include <QGuiApplication>

namespace corvenna {

inline void EnsureGui()
{
    static int argc = 1;
    static char name[] = "test_view";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

} // namespace corvenna
