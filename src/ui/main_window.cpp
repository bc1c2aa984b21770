// The main window: start-up of its state, its own handlers, the keyboard rules and the
// activation rule.
#include "ui/main_window.h"

#include "ui/error_box.h"
#include "ui/line_box_view.h"
#include "ui/notes_memo.h"

#include "platform/program_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

namespace qimtara::ui {

TFQimtara* FQimtara = nullptr;

QString searchIdleCaption() { return QStringLiteral("بحث عن الأعداد ألاولية"); }
QString searchStopCaption() { return QStringLiteral("قف"); }

template <class Handler> void TFQimtara::guarded(Handler&& handler)
{
    runHandler(std::forward<Handler>(handler));
}

TFQimtara::TFQimtara(SharedState& state, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
{
    if (!FQimtara)
        FQimtara = this;
    createFrame();
    createMenus();
    createExploreMenu();
    createResultColumns();
    createToolsColumn();
    createInputs();
    createBottomBar();
    createHiddenControls();
    fitLabelsToCaptions();
    setTabOrder();
    connectHandlers();
    // The outer size is fixed: the client area below the menu bar is 1264 x 661.
    setFixedSize(1264, 661 + menuBar()->sizeHint().height());
    guarded([this] { FormCreate(this); });
}

TFQimtara::~TFQimtara()
{
    if (FQimtara == this)
        FQimtara = nullptr;
}

void TFQimtara::FormCreate(QObject*)
{
    // The prime search's initial state: i = 3, l = 1, t = {2}.
    m_state.search = primes::PrimeSearch();
    ListBoxBin->appendLine(u"2");
    m_state.stop = true;
    BtnSearchPrime->setText(searchIdleCaption());
    // The help file setting: nothing opens the file, the application keeps the name.
    qApp->setProperty("helpFile", programFolder() + QStringLiteral("HelpVelmora.chm"));
    loadReferenceTables();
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

void TFQimtara::FormActivate(QObject*)
{
    m_state.SysHarf = 0;
    m_state.n = 2;
    m_state.k = 1;
    m_state.p = 41;
    m_state.m = 100;
}

void TFQimtara::Button2Click(QObject*)
{
    // The end request goes through the event loop like the close box's.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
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

void TFQimtara::N2Click(QObject*)
{
    if (!m_helpWindow)
        return;
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void TFQimtara::btnClearClick(QObject*)
{
    for (LineBoxView* box :
         {ListBoxBin, MemoVal, MemoPrime, MemoIndicePrime, MemoDistance, MemoListPrime, MemoDist})
        box->clear();
    MemoLog->clearBox();
    editValExp->clear();
    editExpression->clear();
}

void TFQimtara::editExpressionEnter(QObject*)
{
    editExpression->clear();
    editValExp->clear();
}

void TFQimtara::RadioGroup1Click(QObject*) { m_state.SysHarf = radioIndex(); }

int TFQimtara::radioIndex() const { return RadioGroup1Items->checkedId(); }

void TFQimtara::setRadioIndex(int index)
{
    if (QAbstractButton* item = RadioGroup1Items->button(index))
        item->setChecked(true);
}

bool TFQimtara::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editExpression && event->type() == QEvent::FocusIn) {
        // Focus coming back with the window (after a message box, another application) is
        // no entry into the edit.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { editExpressionEnter(editExpression); });
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        return applyKeyboardRules(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

bool TFQimtara::applyKeyboardRules(QWidget* receiver, QKeyEvent* event)
{
    // Seen once, at the focused control, before any control handles it.
    if (receiver != QApplication::focusWidget() || receiver->window() != this)
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if ((!enter && !escape) || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    for (QWidget* widget = receiver; widget && widget != this; widget = widget->parentWidget()) {
        if (widget->property("memo").toBool())
            return false; // a memo takes both keys for itself
    }
    auto* focusedButton = qobject_cast<QPushButton*>(receiver);
    if (enter && focusedButton && focusedButton->isEnabled())
        focusedButton->click();
    else
        BtnCalcul->click();
    return true;
}

void TFQimtara::onFocusWindowChanged(QWindow* window)
{
    if (!window)
        return; // another application: the program's last window stays the same
    QWidget* form = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            form = widget;
    }
    // Message boxes and popups are not windows of the program in this sense.
    if (!form || qobject_cast<QDialog*>(form) || qobject_cast<QMenu*>(form)
        || form->windowType() == Qt::Popup)
        return;
    const bool activation = form == this && m_lastForm != this;
    m_lastForm = form;
    if (activation)
        guarded([this] { FormActivate(this); });
}

} // namespace qimtara::ui
