#pragma once

#include <QApplication>

#include <optional>

// Widgets need an application object; the benchmarks run without a display. The object lives
// for one benchmark run, so that it is gone before Qt's own statics at exit.
class TApplicationScope {
public:
    TApplicationScope() {
        if (QCoreApplication::instance() != nullptr)
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        App.emplace(Argc, Argv);
    }

private:
    static inline int Argc = 1;
    static inline char Name[] = "rora-bench";
    static inline char* Argv[] = {Name, nullptr};
    std::optional<QApplication> App;
};
