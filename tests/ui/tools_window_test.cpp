// The binary and decimal tools through the window: which edit each button reads and writes, the
// message box of the primality check, the error box of a refused text, and the list box's
// double-click. The conversions themselves are checked case by case in tests/tools.
#include "window_fixture.h"

#include "ui/notes_memo.h"

#include <QLineEdit>
#include <QPushButton>

using namespace qimtara::ui;

class ToolsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void buttons_data();
    void buttons();
    void doubleClickCopiesTheItem();
    void doubleClickWithoutSelectionFails();

private:
    TFQimtara& w() { return m_fixture->w(); }
    QStringList shown(const std::vector<ShownBox>& boxes) const
    {
        QStringList texts;
        for (const ShownBox& box : boxes)
            texts << box.text;
        return texts;
    }
    // A double-click as the mouse gives it, on the list box's row (or below the rows).
    void doubleClickRow(int row)
    {
        QWidget* viewport = w().ListBoxBin->viewport();
        const int y = row * w().ListBoxBin->rowHeight() + w().ListBoxBin->rowHeight() / 2;
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, y));
    }
    std::unique_ptr<WindowFixture> m_fixture;
};

void ToolsWindowTest::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("binary"); // eNbreBin before
    QTest::addColumn<QString>("decimal"); // eNbreDec before
    QTest::addColumn<QString>("binaryAfter");
    QTest::addColumn<QString>("decimalAfter");
    QTest::addColumn<QString>("message"); // the program's message box, or empty
    QTest::addColumn<QString>("errorBox"); // the error box, or empty

    const QString ones32(32, u'1');
    const QString none;
    QTest::newRow("binary to decimal") << "BtnBinToDec"
                                       << "101"
                                       << "7"
                                       << "101"
                                       << "5" << none << none;
    QTest::newRow("binary with a blank") << "BtnBinToDec"
                                         << "101 "
                                         << ""
                                         << "101 "
                                         << "10" << none << none;
    QTest::newRow("32 ones") << "BtnBinToDec" << ones32 << "" << ones32 << "-1" << none << none;
    QTest::newRow("decimal to binary") << "BtnDecToBin"
                                       << "x"
                                       << "  +5"
                                       << "101"
                                       << "  +5" << none << none;
    // A negative number: its 32-bit two's-complement pattern.
    QTest::newRow("negative decimal") << "BtnDecToBin"
                                      << ""
                                      << "-5"
                                      << "11111111111111111111111111111011"
                                      << "-5" << none << none;
    QTest::newRow("hex decimal text") << "BtnDecToBin"
                                      << ""
                                      << "$1F"
                                      << "11111"
                                      << "$1F" << none << none;
    QTest::newRow("decimal refused") << "BtnDecToBin"
                                     << "110"
                                     << "5 "
                                     << "110"
                                     << "5 " << none << "'5 ' n'est pas une valeur entière correcte.";
    QTest::newRow("reverse") << "BtnInverseChaine"
                             << "1101"
                             << "3"
                             << "1011"
                             << "3" << none << none;
    QTest::newRow("reverse any text") << "BtnInverseChaine"
                                      << "ab c"
                                      << ""
                                      << "c ba"
                                      << "" << none << none;
    QTest::newRow("prime") << "Button3"
                           << "1"
                           << "2147483647"
                           << "1"
                           << "2147483647"
                           << "عدد أولي" << none;
    QTest::newRow("not prime") << "Button3"
                               << ""
                               << "4"
                               << ""
                               << "4"
                               << "عدد غير أولي" << none;
    QTest::newRow("negative not prime") << "Button3"
                                        << ""
                                        << "-7"
                                        << ""
                                        << "-7"
                                        << "عدد غير أولي" << none;
    QTest::newRow("primality refused") << "Button3"
                                       << "1"
                                       << ""
                                       << "1"
                                       << "" << none << "'' n'est pas une valeur entière correcte.";
}

void ToolsWindowTest::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, binary);
    QFETCH(QString, decimal);
    QFETCH(QString, binaryAfter);
    QFETCH(QString, decimalAfter);
    QFETCH(QString, message);
    QFETCH(QString, errorBox);

    QVERIFY(m_fixture->showActive());
    w().eNbreBin->setText(binary);
    w().eNbreDec->setText(decimal);
    auto* target = w().findChild<QPushButton*>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(w().eNbreBin->text(), binaryAfter);
    QCOMPARE(w().eNbreDec->text(), decimalAfter);
    QCOMPARE(shown(m_fixture->messages), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(shown(m_fixture->errors), errorBox.isEmpty() ? QStringList() : QStringList{errorBox});
    QCOMPARE(w().MemoLog->toPlainText(), QString()); // the tools write nowhere else
}

void ToolsWindowTest::doubleClickCopiesTheItem()
{
    QVERIFY(m_fixture->showActive());
    w().Editm->setText(QStringLiteral("9"));
    w().BtnCalcul->click();
    doubleClickRow(5);
    QCOMPARE(w().eNbreBin->text(), QStringLiteral("5*(5+1)+41"));
    QCOMPARE(w().ListBoxBin->itemIndex(), qsizetype(5));
    QVERIFY(m_fixture->errors.empty());
}

void ToolsWindowTest::doubleClickWithoutSelectionFails()
{
    QVERIFY(m_fixture->showActive());
    w().eNbreBin->setText(QStringLiteral("1010"));
    w().btnClear->click(); // nothing selected in an empty list
    doubleClickRow(0);
    QCOMPARE(shown(m_fixture->errors), QStringList{QStringLiteral("Index de liste hors limites (-1)")});
    QCOMPARE(w().eNbreBin->text(), QStringLiteral("1010"));

    // Below the last item of a list with nothing selected: the same error.
    w().Editm->setText(QStringLiteral("2"));
    w().BtnCalcul->click();
    QCOMPARE(w().ListBoxBin->itemIndex(), qsizetype(-1));
    doubleClickRow(6);
    QCOMPARE(m_fixture->errors.size(), size_t(2));
    QCOMPARE(m_fixture->errors.back().text, QStringLiteral("Index de liste hors limites (-1)"));
    QCOMPARE(w().eNbreBin->text(), QStringLiteral("1010"));
}

QTEST_MAIN(ToolsWindowTest)
#include "tools_window_test.moc"
