// When the main window's activation handler runs: at the first activation and on the way back
// from the help window, never after a message box.
#include "window_fixture.h"

#include "ui/help_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

using namespace qimtara::ui;

class ActivationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void firstActivationResetsTheRunValues();
    void returnFromTheHelpWindowResetsSysHarf();
    void helpMenuShowsTheOneHelpWindow();
    void helpWindowBelongsToTheMainWindow();
    void messageBoxDoesNotCountAsAnotherWindow();
    void clickIntoTheExpressionOfAnInactiveWindow_data();
    void clickIntoTheExpressionOfAnInactiveWindow();

private:
    TFQimtara& w() { return m_fixture->w(); }
    // As the user's click on a window: it becomes the focus window once it is on screen.
    static bool activate(QWidget* window) { return activateAsTheUserDoes(window); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void ActivationTest::firstActivationResetsTheRunValues()
{
    QCOMPARE(w().state().run.m, qint64(0)); // zero until the first activation
    QVERIFY(m_fixture->showActive());
    QCOMPARE(w().state().run.n, qint64(2));
    QCOMPARE(w().state().run.k, qint64(1));
    QCOMPARE(w().state().run.p, qint64(41));
    QCOMPARE(w().state().run.m, qint64(100));
    QCOMPARE(w().state().SysHarf, 0);
}

void ActivationTest::returnFromTheHelpWindowResetsSysHarf()
{
    QVERIFY(m_fixture->showActive());
    QTest::mouseClick(w().RadioGroup1Items->button(2), Qt::LeftButton);
    QCOMPARE(w().state().SysHarf, 2);
    w().N2->trigger();
    QVERIFY(activate(w().helpWindow())); // the user works in the help window...
    QCOMPARE(w().state().SysHarf, 2);
    QVERIFY(activate(&w()));
    QCOMPARE(w().state().SysHarf, 0);
    QCOMPARE(w().radioIndex(), 2); // the group keeps showing its item
    QTest::mouseClick(w().RadioGroup1Items->button(2), Qt::LeftButton);
    QCOMPARE(w().state().SysHarf, 0);
    QTest::mouseClick(w().RadioGroup1Items->button(0), Qt::LeftButton);
    QTest::mouseClick(w().RadioGroup1Items->button(2), Qt::LeftButton);
    QCOMPARE(w().state().SysHarf, 2);
}

void ActivationTest::helpMenuShowsTheOneHelpWindow()
{
    QVERIFY(m_fixture->showActive());
    w().N2->trigger();
    QWidget* help = w().helpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    help->close(); // the close box only hides it
    QVERIFY(!help->isVisible());
    w().N2->trigger();
    w().N2->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(w().findChildren<TFormHelp*>().size(), 1);
}

void ActivationTest::helpWindowBelongsToTheMainWindow()
{
    QVERIFY(m_fixture->showActive());
    QCOMPARE(w().helpWindow(), nullptr); // built on first use
    w().N2->trigger();
    TFormHelp* help = w().helpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    // The window system keeps it in front of its owner and off the taskbar through this link
    // (the transient-for hint on X11).
    QVERIFY(help->windowHandle());
    QCOMPARE(help->windowHandle()->transientParent(), w().windowHandle());
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowModality(), Qt::NonModal);
    // Still so when shown again after its close box.
    help->close();
    w().N2->trigger();
    QCOMPARE(help->windowHandle()->transientParent(), w().windowHandle());
}

void ActivationTest::messageBoxDoesNotCountAsAnotherWindow()
{
    QVERIFY(m_fixture->showActive());
    QTest::mouseClick(w().RadioGroup1Items->button(1), Qt::LeftButton);
    bool boxWasActive = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        boxWasActive = box && QTest::qWaitForWindowActive(box);
        if (box)
            box->close();
    });
    QMessageBox::information(&w(), QStringLiteral("Qimtara"), QStringLiteral("عدد أولي"));
    QVERIFY(boxWasActive);
    QVERIFY(activate(&w()));
    QCOMPARE(w().state().SysHarf, 1);
}

void ActivationTest::clickIntoTheExpressionOfAnInactiveWindow_data()
{
    QTest::addColumn<QString>("focusBefore");
    QTest::addColumn<bool>("entered");
    QTest::newRow("focus on another control: the click enters the edit") << "Editn" << true;
    QTest::newRow("focus already in the edit: nothing is entered") << "editExpression" << false;
}

void ActivationTest::clickIntoTheExpressionOfAnInactiveWindow()
{
    QFETCH(QString, focusBefore);
    QFETCH(bool, entered);
    QVERIFY(m_fixture->showActive());
    w().findChild<QWidget*>(focusBefore)->setFocus();
    w().editExpression->setText(QStringLiteral("2*(2+1)+41"));
    w().editValExp->setText(QStringLiteral("47"));
    w().N2->trigger();
    QVERIFY(activate(w().helpWindow()));
    QVERIFY(!w().isActiveWindow());

    // With no window manager the click gives the edit the focus without activating its window.
    QTest::mouseClick(w().editExpression, Qt::LeftButton);
    QCOMPARE(w().editExpression->text().isEmpty(), entered);
    QCOMPARE(w().editValExp->text().isEmpty(), entered);
    // The window's activation that follows enters nothing more.
    w().editValExp->setText(QStringLiteral("43"));
    QVERIFY(activate(&w()));
    QCOMPARE(w().focusWidget(), w().editExpression);
    QCOMPARE(w().editValExp->text(), QStringLiteral("43"));
}

QTEST_MAIN(ActivationTest)
#include "activation_test.moc"
