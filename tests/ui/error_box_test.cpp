// The error box: the text and title rule, the one helper every handler runs through, and the
// application's safety net for a failure that escapes anyway.
#include "window_fixture.h"

#include "app/application.h"
#include "platform/errors.h"
#include "platform/int_text.h"
#include "platform/messages.h"
#include "platform/program_folder.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace qimtara;

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(); }
    void handlerFailureText_data();
    void handlerFailureText();
    void windowHandlersShowTheirFailures();
    void safetyNetShowsAFailureThatEscapesAHandler();
    void theRealBoxHasAnErrorIconAndOneOkButton_data();
    void theRealBoxHasAnErrorIconAndOneOkButton();
    void okButtonShowsItsIconRightOfItsCaption();
    void theRealMessageBoxReadsInItsTextsOrder_data();
    void theRealMessageBoxReadsInItsTextsOrder();
};

void ErrorBoxTest::handlerFailureText_data()
{
    QTest::addColumn<std::function<void()>>("handler");
    QTest::addColumn<QString>("shown");
    using F = std::function<void()>;
    QTest::newRow("conversion: ends with a letter")
        << F([] { StrToInt(QStringLiteral("1x")); })
        << QStringLiteral("'1x' n'est pas une valeur entière correcte.");
    QTest::newRow("list index: ends with a bracket, below '.'")
        << F([] { throw ListIndexError(-1); }) << QStringLiteral("Index de liste hors limites (-1)");
    QTest::newRow("ends with a full stop")
        << F([] { throw PlatformError(QStringLiteral("Fin.")); }) << QStringLiteral("Fin.");
    QTest::newRow("ends with a digit")
        << F([] { throw PlatformError(QStringLiteral("code 7")); }) << QStringLiteral("code 7.");
    QTest::newRow("any standard exception")
        << F([] { throw std::runtime_error("boom"); }) << QStringLiteral("boom.");
}

void ErrorBoxTest::handlerFailureText()
{
    QFETCH(std::function<void()>, handler);
    QFETCH(QString, shown);
    std::vector<ShownBox> boxes;
    const auto previous = ui::setErrorBoxShower([&](const QString& text, const QString& title) {
        boxes.push_back({text, title});
    });
    bool after = false;
    ui::runHandler([&] {
        handler();
        after = true;
    });
    ui::setErrorBoxShower(previous);
    QVERIFY(!after); // the handler stops at the failure
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes.front().text, shown);
    // The title comes from the running program's file name: "error_box_test" here.
    QCOMPARE(boxes.front().title, QStringLiteral("error_box_test"));
}

void ErrorBoxTest::windowHandlersShowTheirFailures()
{
    WindowFixture fixture;
    ui::TFQimtara& w = fixture.w();
    w.btnClear->click(); // the list box is empty: nothing is selected
    w.eNbreBin->setText(QStringLiteral("keep"));
    emit w.ListBoxBin->itemDoubleClicked(0);
    QCOMPARE(fixture.errors.size(), std::size_t(1));
    QCOMPARE(fixture.errors.back().text, QStringLiteral("Index de liste hors limites (-1)"));
    QCOMPARE(w.eNbreBin->text(), QStringLiteral("keep"));
    // The window goes on with the next event.
    w.eNbreDec->setText(QStringLiteral("5"));
    w.BtnDecToBin->click();
    QCOMPARE(w.eNbreBin->text(), QStringLiteral("101"));
    QCOMPARE(fixture.errors.size(), std::size_t(1));
}

namespace {

class ThrowingObject : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw ZeroDivideError();
        return QObject::event(event);
    }
};

} // namespace

void ErrorBoxTest::safetyNetShowsAFailureThatEscapesAHandler()
{
    std::vector<ShownBox> boxes;
    const auto previous = ui::setErrorBoxShower([&](const QString& text, const QString& title) {
        boxes.push_back({text, title});
    });
    ThrowingObject object;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ui::setErrorBoxShower(previous);
    QCOMPARE(boxes.size(), std::size_t(2));
    QCOMPARE(boxes.front().text, QStringLiteral("Division par zéro en virgule flottante."));
}

void ErrorBoxTest::theRealBoxHasAnErrorIconAndOneOkButton_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("French message") << QStringLiteral("Erreur d'écriture dans le flux")
                                    << QStringLiteral("Erreur d'écriture dans le flux.");
    QTest::newRow("opening with an Arabic value")
        << QStringLiteral("'عدد' n'est pas une valeur entière correcte")
        << QStringLiteral("'عدد' n'est pas une valeur entière correcte.");
}

void ErrorBoxTest::theRealBoxHasAnErrorIconAndOneOkButton()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QString title;
    QString text;
    QList<QAbstractButton*> buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        icon = box->icon();
        direction = box->layoutDirection();
        title = box->windowTitle();
        text = box->text();
        buttons = box->buttons();
        box->button(QMessageBox::Ok)->click();
    });
    ui::showErrorBox(message);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(title, applicationTitle());
    // The text reads left to right whatever its first letter (a label takes its direction from
    // the first strong letter, here an invisible left-to-right mark); the box, buttons included,
    // is laid out right to left.
    QVERIFY2(text.endsWith(shown) && text.size() <= shown.size() + 1, qPrintable(text));
    QVERIFY(!text.isRightToLeft());
    QCOMPARE(direction, Qt::RightToLeft);
    QCOMPARE(buttons.size(), 1);
}

namespace {

// The columns of an image where some pixel matches.
template <class Match> QList<int> columnsWhere(const QImage& image, Match&& match)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (match(image.pixelColor(x, y))) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

void ErrorBoxTest::okButtonShowsItsIconRightOfItsCaption()
{
    // Desktops whose theme puts icons on dialog buttons show the OK button so.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Qimtara"), QStringLiteral("Fin."),
                    QMessageBox::Ok);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    ok->setIcon(QIcon(blue));
    ok->setText(QStringLiteral("OK"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(ok->layoutDirection(), Qt::RightToLeft);

    const QImage image = ok->grab().toImage();
    const QList<int> icon = columnsWhere(image, [](const QColor& c) { return c == QColor(Qt::blue); });
    const QList<int> caption
        = columnsWhere(image, [](const QColor& c) { return c.lightness() < 100 && c.blue() < 150; });
    QVERIFY(!icon.isEmpty() && !caption.isEmpty());
    const QString where = QStringLiteral("caption %1-%2, icon %3-%4, button %5 wide")
                              .arg(caption.first())
                              .arg(caption.last())
                              .arg(icon.first())
                              .arg(icon.last())
                              .arg(image.width());
    // The icon at the right, the caption next to it on its left, the two together in the middle.
    QVERIFY2(caption.last() < icon.first(), qPrintable(where));
    QVERIFY2(icon.first() - caption.last() <= 8, qPrintable(where));
    QVERIFY2(std::abs(caption.first() - (image.width() - 1 - icon.last())) <= 4, qPrintable(where));
}

void ErrorBoxTest::theRealMessageBoxReadsInItsTextsOrder_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("rightToLeft");
    // Rows: the export's message (results/result_files.cpp), the primality tool's answer, the
    // French start-up message (platform/messages.h), one French text opening with a figure.
    QTest::newRow("export done") << QStringLiteral("تم تصدير البيانات إلى ملفات نصية بنجاح...") << true;
    QTest::newRow("prime") << QStringLiteral("عدد أولي") << true;
    QTest::newRow("no Arabic font") << messages::noArabicFont() << false;
    QTest::newRow("French opening with a figure") << QStringLiteral("2 fichiers écrits.") << false;
}

void ErrorBoxTest::theRealMessageBoxReadsInItsTextsOrder()
{
    QFETCH(QString, message);
    QFETCH(bool, rightToLeft);
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        direction = box->layoutDirection();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    ui::showMessage(message);
    QCOMPARE(direction, Qt::RightToLeft); // the box itself, its button included
    QVERIFY2(text.endsWith(message) && text.size() <= message.size() + 1, qPrintable(text));
    QCOMPARE(text.isRightToLeft(), rightToLeft);
}

int main(int argc, char* argv[])
{
    app::QimtaraApplication application(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_box_test.moc"
