// The main window: its construction in named steps, the reference tables it owns, the help window
// it owns and the work left until after its first paint.
#include "ui/main_window.h"

#include "ui/artwork.h"
#include "ui/error_box.h"
#include "ui/help_window.h"

#include "platform/program_folder.h"
#include "primes/builtin_tables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <future>

namespace qimtara::ui {

QString searchIdleCaption() { return QStringLiteral("بحث عن الأعداد ألاولية"); }
QString searchStopCaption() { return QStringLiteral("قف"); }

TFQimtara::TFQimtara(SharedState& state, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
{
    // The built-in lists are made on a second core while the controls before them are built.
    auto builtInLists = std::async(std::launch::async | std::launch::deferred, primes::builtInLists);
    createFrame();
    createMenus();
    createExploreMenu();
    createResultColumns(builtInLists.get());
    createToolsColumn();
    createInputs();
    createBottomBar();
    createHiddenControls();
    fitLabelsToCaptions();
    setTabOrder();
    connectHandlers();
    // The outer size is fixed: the client area below the menu bar is 1264 x 661.
    setFixedSize(1264, 661 + menuBar()->sizeHint().height());
    runHandler([this] { FormCreate(this); });
}

TFQimtara::~TFQimtara()
{
    // Closing the window below moves the focus: nothing of it may reach a window half destroyed.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
}

bool TFQimtara::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Queued: it runs once the whole window has been drawn and put on screen.
        QMetaObject::invokeMethod(this, &TFQimtara::afterFirstPaint, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void TFQimtara::afterFirstPaint()
{
    // The icon in all its sizes is read for the window manager only; every window of the
    // program, message boxes included, takes it from the application.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(programIcon());
    emit firstPainted();
}

void TFQimtara::loadReferenceTables()
{
    // Only the first failure counts: it leaves FormCreate (the error box shows it before the
    // window), and the tables after it stay absent. The ones created are bound either way.
    try {
        m_referenceTables.loadAll(programFolder());
    } catch (...) {
        bindReferenceTables();
        throw;
    }
    bindReferenceTables();
}

void TFQimtara::bindReferenceTables()
{
    const struct {
        const char* member;
        const reference::ReferenceTable** table;
        DataSource* link;
    } bindings[] = {
        {"QuranCDS", &QuranCDS, &DataSource2},           {"SoraCDS", &SoraCDS, &DataSource1},
        {"DicMotTZCDS", &DicMotTZCDS, &DataSource3},     {"SoraHarfCDS", &SoraHarfCDS, &DataSource6},
        {"SoraHarf2CDS", &SoraHarf2CDS, &DataSource4},   {"HarfTZCDS", &HarfTZCDS, &DataSource5},
        {"AllahNamesCDS", &AllahNamesCDS, &DataSource7},
    };
    for (const auto& binding : bindings) {
        const reference::ReferenceTable* table = m_referenceTables.find(QLatin1String(binding.member));
        if (table && table->state() == reference::TableState::Absent)
            table = nullptr;
        *binding.table = table;
        binding.link->dataSet = table;
    }
}

void TFQimtara::closeEvent(QCloseEvent* event)
{
    if (searchRunning()) {
        // The search doesn't watch for the end: the program ends once it has been stopped.
        m_endRequested = true;
        event->ignore();
        return;
    }
    if (m_helpWindow)
        m_helpWindow->hide();
    event->accept();
}

int TFQimtara::radioIndex() const { return RadioGroup1Items->checkedId(); }

void TFQimtara::setRadioIndex(int index)
{
    if (QAbstractButton* item = RadioGroup1Items->button(index))
        item->setChecked(true);
}

} // namespace qimtara::ui
