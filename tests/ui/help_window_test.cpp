// Tests of the help window: its layout, its text, how it hides and shows again, and (on X11) how
// the X server and the window manager see it belong to its owner.
#include "ui/artwork.h"
#include "ui/help_text.h"
#include "ui/help_window.h"

#include "x11_facts.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <memory>

using qimtara::ui::TFormHelp;

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowFacts();
    void staysInFrontOfItsOwner_data();
    void staysInFrontOfItsOwner();
    void ownedOnTheX11Server_data();
    void ownedOnTheX11Server();
    void staysAboveItsOwnerWhenTheOwnerIsClicked();
    void layout_data();
    void layout();
    void bannerDrawnAtNaturalSizeFromTopLeft();
    void textReadOnlyButSelectable();
    void closeHidesAndShowingAgainKeepsEverything();
    void memoHoldsTheHelpLinesRightToLeft();
    void helpTextStructure();
    void helpTextFiguresAgreeWithTheBasmala();

private:
    void showHelp();
    QPlainTextEdit* memo() const { return m_help->findChild<QPlainTextEdit*>(QStringLiteral("MemoHelp")); }

    std::unique_ptr<QWidget> m_owner;
    TFormHelp* m_help = nullptr; // owned by m_owner
};

namespace {

const QString kBasmala = QStringLiteral("بسم الله الرحمن الرحيم");

QString withoutSpaces(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The lines indented with no-break spaces, without their indent.
QStringList indented(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        if (line.startsWith(QChar::Nbsp))
            result.append(line.trimmed());
    return result;
}

} // namespace

void HelpWindowTest::initTestCase()
{
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

void HelpWindowTest::init()
{
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(300, 200);
    m_help = new TFormHelp(m_owner.get());
}

void HelpWindowTest::cleanup()
{
    m_owner.reset();
    m_help = nullptr;
}

void HelpWindowTest::showHelp()
{
    m_owner->show();
    m_help->show();
    m_help->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_help));
}

void HelpWindowTest::windowFacts()
{
    QVERIFY(m_help->isHidden());
    QVERIFY(m_help->isWindow());
    QCOMPARE(m_help->parentWidget(), m_owner.get()); // owned: in front of it, no taskbar entry
    QCOMPARE(m_help->windowModality(), Qt::NonModal);
    QCOMPARE(m_help->windowTitle(), QStringLiteral("إعانة"));
    QCOMPARE(m_help->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(m_help->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(m_help->font().pointSize(), 8);
    QCOMPARE(memo()->palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0));
    QVERIFY(m_help->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(m_help->windowFlags() & Qt::WindowMaximizeButtonHint);
}

void HelpWindowTest::staysInFrontOfItsOwner_data()
{
    QTest::addColumn<bool>("madeBeforeItsOwnerIsShown");
    QTest::newRow("native window made after its owner's") << false;
    QTest::newRow("native window made before its owner's") << true;
}

void HelpWindowTest::staysInFrontOfItsOwner()
{
    QFETCH(bool, madeBeforeItsOwnerIsShown);
    if (madeBeforeItsOwnerIsShown)
        m_help->winId();
    showHelp();
    // The link through which the window system keeps it in front of its owner, minimises it with
    // it and gives it no taskbar entry (the transient-for hint on X11).
    QCOMPARE(m_help->windowHandle()->transientParent(), m_owner->windowHandle());
}

void HelpWindowTest::ownedOnTheX11Server_data() { staysInFrontOfItsOwner_data(); }

void HelpWindowTest::ownedOnTheX11Server()
{
    if (!onX11())
        QSKIP("the transient-for hint is an X11 property");
    QFETCH(bool, madeBeforeItsOwnerIsShown);
    if (madeBeforeItsOwnerIsShown)
        m_help->winId();
    showHelp();
    // Read from the X server: the hint names the owner's window, which is what the window manager
    // acts on. A dialog-typed window, so that taskbars leave it out.
    QTRY_COMPARE(x11WindowProperty(m_help->winId(), "WM_TRANSIENT_FOR"), m_owner->winId());
    QVERIFY2(x11Property(m_help->winId(), "_NET_WM_WINDOW_TYPE")
                 .contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")),
             qPrintable(x11Property(m_help->winId(), "_NET_WM_WINDOW_TYPE")));
    // Its minimise and maximise boxes are still asked for (the Motif hints' decorations: 0x20
    // minimise, 0x40 maximise).
    const QList<qulonglong> motif = x11Numbers(m_help->winId(), "_MOTIF_WM_HINTS");
    QVERIFY2(motif.size() >= 3, qPrintable(x11Property(m_help->winId(), "_MOTIF_WM_HINTS")));
    QCOMPARE(motif[2] & 0x60, qulonglong(0x60));
}

void HelpWindowTest::staysAboveItsOwnerWhenTheOwnerIsClicked()
{
    if (!onX11())
        QSKIP("the stacking and the focus are the window manager's, on X11");
    showHelp();
    QVERIFY(QTest::qWaitForWindowActive(m_help));
    // A click into the owner where the help window does not cover it, through the X server: the
    // window manager gives the owner the focus and keeps its transient above it.
    m_help->move(m_owner->geometry().right() + 40, m_owner->geometry().top());
    QTRY_VERIFY(!x11ClientGeometry(m_help->winId()).intersects(x11ClientGeometry(m_owner->winId())));
    QVERIFY(x11Click(m_owner->winId(), QPoint(20, 20)));
    QTRY_COMPARE(x11ActiveWindow(), m_owner->winId());
    QTRY_VERIFY(QApplication::activeWindow() == m_owner.get());
    const auto helpAboveOwner = [this] {
        const QList<qulonglong> stack = x11StackingOrder();
        const qsizetype owner = stack.indexOf(m_owner->winId());
        const qsizetype help = stack.indexOf(m_help->winId());
        return owner >= 0 && help > owner;
    };
    QTRY_VERIFY(helpAboveOwner());
    QVERIFY(m_help->isVisible());
}

void HelpWindowTest::layout_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("expected");

    const QSize initial(474, 373);
    QTest::newRow("Panel1") << initial << "Panel1" << QRect(0, 0, 474, 373);
    QTest::newRow("Panel2") << initial << "Panel2" << QRect(1, 1, 472, 72);
    QTest::newRow("Image1") << initial << "Image1" << QRect(1, 1, 470, 70);
    QTest::newRow("Panel3") << initial << "Panel3" << QRect(1, 73, 472, 299);
    QTest::newRow("MemoHelp") << initial << "MemoHelp" << QRect(1, 1, 470, 297);

    // Enlarged by 226 x 227: the text area takes all of it, the banner panel keeps its height.
    const QSize enlarged(700, 600);
    QTest::newRow("enlarged Panel2") << enlarged << "Panel2" << QRect(1, 1, 698, 72);
    QTest::newRow("enlarged Image1") << enlarged << "Image1" << QRect(1, 1, 696, 70);
    QTest::newRow("enlarged Panel3") << enlarged << "Panel3" << QRect(1, 73, 698, 526);
    QTest::newRow("enlarged MemoHelp") << enlarged << "MemoHelp" << QRect(1, 1, 696, 524);

    // No size limit: the window can be made smaller than its first size.
    const QSize reduced(100, 90);
    QTest::newRow("reduced Panel2") << reduced << "Panel2" << QRect(1, 1, 98, 72);
    QTest::newRow("reduced MemoHelp") << reduced << "MemoHelp" << QRect(1, 1, 96, 14);
}

void HelpWindowTest::layout()
{
    QFETCH(QSize, client);
    QFETCH(QString, control);
    QFETCH(QRect, expected);

    showHelp();
    QCOMPARE(m_help->size(), QSize(474, 373));
    m_help->resize(client);
    QTRY_COMPARE(m_help->size(), client);
    auto* widget = m_help->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), expected);
}

void HelpWindowTest::bannerDrawnAtNaturalSizeFromTopLeft()
{
    const QImage banner = QImage(qimtara::ui::kBannerPath).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(banner.size(), QSize(470, 70));

    showHelp();
    m_help->resize(700, 600);
    auto* image = m_help->findChild<QLabel*>(QStringLiteral("Image1"));
    QTRY_COMPARE(image->width(), 696);
    const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 470, 70), banner);
    // Right of the banner lies the panel's plain face, not a stretched picture.
    QCOMPARE(shown.pixelColor(600, 35), m_help->palette().color(QPalette::Window));
}

void HelpWindowTest::textReadOnlyButSelectable()
{
    showHelp();
    QPlainTextEdit* text = memo();
    const QString before = text->document()->toRawText();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("abc"));
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(text->document()->toRawText(), before);

    QTest::keySequence(text, QKeySequence::SelectAll);
    QCOMPARE(text->textCursor().selectedText().size(), before.size());
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(text, QKeySequence::Copy);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(qimtara::ui::helpLines().first()));
}

void HelpWindowTest::closeHidesAndShowingAgainKeepsEverything()
{
    showHelp();
    m_help->resize(520, 300);
    m_help->move(40, 50);
    QScrollBar* scroll = memo()->verticalScrollBar();
    QTRY_VERIFY(scroll->maximum() > 10);
    scroll->setValue(scroll->maximum() / 2);
    const int position = scroll->value();
    const QPoint place = m_help->pos();
    const QString text = memo()->document()->toRawText();

    QPointer<TFormHelp> guard(m_help);
    QVERIFY(m_help->close());
    QVERIFY(guard);
    QVERIFY(!m_help->isVisible());
    QVERIFY(m_owner->isVisible());

    showHelp();
    QCOMPARE(m_help->size(), QSize(520, 300));
    QCOMPARE(m_help->pos(), place);
    QCOMPARE(scroll->value(), position);
    QCOMPARE(memo()->document()->toRawText(), text);
}

void HelpWindowTest::memoHoldsTheHelpLinesRightToLeft()
{
    showHelp();
    const QStringList lines = qimtara::ui::helpLines();
    QTextDocument* document = memo()->document();
    QCOMPARE(document->blockCount(), 66);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.text(), lines.at(block.blockNumber())); // no-break spaces and tabs kept
        // Also the lines without an Arabic letter, such as the "=" rules and the 1s.
        QCOMPARE(block.textDirection(), Qt::RightToLeft);
    }
    // The short title line sits against the right edge of the text area.
    const QTextLine title = document->firstBlock().layout()->lineAt(0);
    QVERIFY(title.isValid());
    QVERIFY(title.naturalTextRect().left() > memo()->viewport()->width() / 2);
}

void HelpWindowTest::helpTextStructure()
{
    const QStringList lines = qimtara::ui::helpLines();
    QCOMPARE(lines.size(), 66);
    QCOMPARE(lines.at(0), QStringLiteral("الحماية الرقمية للنص القرآني:"));
    QCOMPARE(lines.at(1), QStringLiteral("معجزة رقمية أخرى تتحدى قرن تكنولوجيا المعلومات"));

    // The sections' headings, each a whole line ending with a colon, in this order.
    const QStringList headings = {QStringLiteral("المصفوفة H19:"),
                                  QStringLiteral("المصفوفة H19-10:"),
                                  QStringLiteral("خطوات البرنامج لتحقيق المعجزة الرقمية:"),
                                  QStringLiteral("مفتاح التحكم هو: 524287 ، كيف يتم حسابه:"),
                                  QStringLiteral("الخلاصة:"),
                                  QStringLiteral("مصطلاحات:"),
                                  QStringLiteral("الجدول:"),
                                  QStringLiteral("مصفوفة:")};
    qsizetype previous = 1;
    for (const QString& heading : headings) {
        const qsizetype at = lines.indexOf(heading);
        QVERIFY2(at > previous, qPrintable(heading));
        previous = at;
    }
    const qsizetype summary = lines.indexOf(QStringLiteral("الخلاصة:"));
    QCOMPARE(lines.at(summary - 1), QString(10, u'='));
    QCOMPARE(lines.at(summary + 1), QString(10, u'='));
    QCOMPARE(lines.at(lines.indexOf(QStringLiteral("مصطلاحات:")) + 1), QString(7, u'-'));

    // Indentation: two continuation lines open with two tabs; every other indent is no-break spaces.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\t\t\\S"))).size(), 2);
    QCOMPARE(lines.filter(QStringLiteral("\t")).size(), 2);
    QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^\u00A0+\\S"))).size() >= 10);
    QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^ "))).isEmpty());
}

void HelpWindowTest::helpTextFiguresAgreeWithTheBasmala()
{
    const QStringList lines = qimtara::ui::helpLines();
    const QString text = lines.join(u'\n');
    for (const char* figure : {"1826", "524287", "7"})
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(figure)))),
                 figure);

    // H10: the distinct letters of the Basmala in order of first appearance, written with a
    // double space before the ninth.
    QString distinct;
    for (QChar letter : withoutSpaces(kBasmala))
        if (!distinct.contains(letter))
            distinct.append(letter);
    QCOMPARE(distinct.size(), 10);
    QString written;
    for (qsizetype i = 0; i < distinct.size(); ++i)
        written += (i == 0       ? QString()
                        : i == 8 ? QStringLiteral("  ")
                                 : QStringLiteral(" "))
            + distinct.at(i);
    QVERIFY(indented(lines).contains(written));

    // The control key: one "1" for each of the Basmala's 19 letters, read as binary.
    const QString ones(withoutSpaces(kBasmala).size(), u'1');
    QCOMPARE(ones.size(), 19);
    QVERIFY(indented(lines).contains(ones));
    QCOMPARE(ones.toLongLong(nullptr, 2), 524287);
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
