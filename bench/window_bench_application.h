#pragma once

// The application a benchmark of the windows runs in: offscreen unless asked
// otherwise, and with a settings folder of its own, so that no run reads or
// writes the user's settings.

#include <QApplication>
#include <QTemporaryDir>

namespace tavo::bench {

class WindowBenchApplication {
public:
    WindowBenchApplication(int& argc, char** argv, bool offscreen = true)
        : m_settings(offscreen)
        , m_app(argc, argv)
    {
        QApplication::setApplicationName("TAVO Viewer");
    }

private:
    // Set up before the application exists, which reads the environment.
    struct Settings {
        explicit Settings(bool offscreen)
        {
            if (offscreen)
                qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        }
        QTemporaryDir folder;
    };
    Settings m_settings;
    QApplication m_app;
};

} // namespace tavo::bench
