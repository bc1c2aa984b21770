// The application object: QApplication with the safety net that keeps a failure from crossing
// the event loop, and the program entry's work.
#pragma once

#include <QApplication>

namespace qimtara::app {

class QimtaraApplication : public QApplication {
    Q_OBJECT
public:
    QimtaraApplication(int& argc, char** argv);

    // Every event goes through here: a failure that escaped its handler is shown in the error box.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Builds the program (app/program.h), shows the main window and runs the event loop until an
// end request.
int runProgram(QimtaraApplication& application);

} // namespace qimtara::app
