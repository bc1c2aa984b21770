// The main window's controls: one table row or one call per control, with its place, size,
// texts, font and colours. Places are from the parent's top-left corner whatever the reading
// order; the window was laid out for 96 dots per inch.
#include "ui/caption_label.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"
#include "ui/notes_memo.h"
#include "ui/window_look.h"
#include "ui/wrap_button.h"

#include "primes/builtin_tables.h"
#include "primes/run_summary_text.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>

namespace qimtara::ui {
namespace {

constexpr FontDescription tahoma8Bold{"Tahoma", 11, true};
constexpr FontDescription tahoma10{"Tahoma", 13};
constexpr FontDescription tahoma10Bold{"Tahoma", 13, true};
constexpr FontDescription tahoma12{"Tahoma", 16};
constexpr FontDescription tahoma12Bold{"Tahoma", 16, true};
constexpr FontDescription tahoma14Bold{"Tahoma", 19, true};
constexpr FontDescription tahoma20{"Tahoma", 27};
constexpr FontDescription tahoma20Bold{"Tahoma", 27, true};
constexpr FontDescription tahoma36{"Tahoma", 48};
constexpr FontDescription sansSerif8{"MS Sans Serif", 11};
constexpr FontDescription sansSerif12Bold{"MS Sans Serif", 16, true};
constexpr FontDescription traditionalArabic24Bold{"Traditional Arabic", 32, true};

template <class Widget>
Widget* named(Widget* widget, const char* name, const QRect& geometry, const FontDescription& font)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    widget->setFont(makeFont(font));
    return widget;
}

void readsLeftToRight(QWidget* widget) { widget->setLayoutDirection(Qt::LeftToRight); }

// Labels size themselves to their caption: where a substituted face draws wider or taller than the
// one the layout was made with, the label grows, keeping the edge its reading order starts from.
// The width is the ink's, measured from whichever edge the caption is drawn from: the "=" sign
// advances further than its label is wide, but its strokes fit.
void growToCaption(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QMargins margins = label->contentsMargins();
    const int room = label->width() - margins.left() - margins.right();
    int drawn = metrics.horizontalAdvance(label->text());
    if (drawn > room) { // measuring the ink costs more: only where the advance doesn't fit
        const QRect ink = metrics.boundingRect(label->text());
        drawn = std::max(ink.right() + 1, drawn - ink.left());
    }
    const int width = std::max(label->width(), drawn + margins.left() + margins.right());
    const int height = std::max(label->height(), metrics.height() + margins.top() + margins.bottom());
    QRect geometry = label->geometry();
    if (label->layoutDirection() == Qt::RightToLeft)
        geometry.setLeft(geometry.right() + 1 - width);
    else
        geometry.setWidth(width);
    geometry.setHeight(height);
    label->setGeometry(geometry);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                  const FontDescription& font, const QColor& colour = colours::windowText)
{
    auto* label = named(new CaptionLabel(caption, parent), name, geometry, font);
    setTextColour(label, colour);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                        const FontDescription& font)
{
    auto* button = named(new QPushButton(caption, parent), name, geometry, font);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                    const FontDescription& font)
{
    auto* edit = named(new QLineEdit(text, parent), name, geometry, font);
    readsLeftToRight(edit);
    return edit;
}

// A read-only memo column: centred lines, read left to right.
LineBoxView* makeMemo(QWidget* parent, const char* name, const QRect& geometry, const FontDescription& font,
                      const QColor& text, const QColor& back)
{
    auto* memo = named(new LineBoxView(LineBoxView::Kind::Memo, parent), name, geometry, font);
    memo->setTextAlignment(Qt::AlignCenter);
    memo->setProperty("memo", true);
    setColours(memo, text, back);
    readsLeftToRight(memo);
    return memo;
}

} // namespace

QString windowTitleText()
{
    return QStringLiteral("بسم الله الرحمن الرحيم") + QString(33, u' ')
        + QStringLiteral("برنامج بحث عن دالة حساب الأعداد الأولية - الإصدار  1.08") + QString(38, u' ')
        + QStringLiteral("Qimtara Version 1.08");
}

// The controls are placed one call a line, as a table: keep each call on its line.
// clang-format off
void TFQimtara::createFrame()
{
    setObjectName(QStringLiteral("FQimtara"));
    setWindowTitle(windowTitleText());
    setToolTip(QStringLiteral("برنامج تحليل التشفير - الإصدار 1.04"));
    setFont(makeFont(tahoma8));
    auto* client = new QWidget(this);
    client->setFixedSize(1264, 661);
    setCentralWidget(client);

    PageControl1 = named(new QTabWidget(client), "PageControl1", {0, 0, 1264, 642}, tahoma8);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("تحليل التشفير "));

    StatusBar1 = named(new QStatusBar(client), "StatusBar1", {0, 642, 1264, 19}, tahoma8);
    StatusBar1->setSizeGripEnabled(false);
}

void TFQimtara::createMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Fichier1 = MainMenu1->addMenu(QStringLiteral("ملف"));
    Fichier1->setObjectName(QStringLiteral("Fichier1"));
    exteToBin1 = Fichier1->addAction(QStringLiteral("تحويل نص للمصادقة"));
    exteToBin1->setObjectName(QStringLiteral("exteToBin1"));
    N1 = MainMenu1->addMenu(QStringLiteral("إعانة"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = N1->addAction(QStringLiteral("إعانة"));
    N2->setObjectName(QStringLiteral("N2"));
    // Attached to no control.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
}

void TFQimtara::createResultColumns(primes::BuiltInLists&& builtInLists)
{
    QWidget* page = TabSheet1;
    Label6 = makeLabel(page, "Label6", QStringLiteral("الدالة"), {122, 1, 38, 19}, tahoma12Bold);
    Label7 = makeLabel(page, "Label7", QStringLiteral("قيمة المعادلة"), {287, 0, 101, 19}, tahoma12Bold, colours::green);
    Label8 = makeLabel(page, "Label8", QStringLiteral("أولي Prime"), {475, 0, 88, 19}, tahoma12Bold, colours::green);
    Label17 = makeLabel(page, "Label17", QStringLiteral("مسافات"), {632, 0, 62, 19}, tahoma12Bold, colours::green);
    Label16 = makeLabel(page, "Label16", QStringLiteral("تسلسل"), {755, -1, 60, 19}, tahoma12Bold, colours::green);
    Label20 = makeLabel(page, "Label20", QStringLiteral("قائمة لإعداد أولية"), {859, 1, 129, 19}, tahoma12Bold, colours::green);
    Label21 = makeLabel(page, "Label21", QStringLiteral("مسافات"), {1010, 0, 62, 19}, tahoma12Bold, colours::green);

    ListBoxBin = named(new LineBoxView(LineBoxView::Kind::ListBox, page), "ListBoxBin", {0, 21, 261, 324}, tahoma14Bold);
    ListBoxBin->setRowHeight(23);
    setColours(ListBoxBin, colours::highlightText, colours::maroon);
    readsLeftToRight(ListBoxBin);
    ListBoxBin->setToolTip(QStringLiteral("دبل أكليك لعرض العدد الثنائي منفردا"));

    using namespace colours;
    MemoVal = makeMemo(page, "MemoVal", {266, 21, 166, 323}, tahoma20, green, gradientInactiveCaption);
    MemoPrime = makeMemo(page, "MemoPrime", {436, 21, 175, 324}, tahoma20, green, inactiveCaption);
    MemoDistance = makeMemo(page, "MemoDistance", {616, 21, 110, 324}, tahoma20Bold, red, gradientInactiveCaption);
    MemoIndicePrime = makeMemo(page, "MemoIndicePrime", {733, 21, 120, 324}, tahoma12Bold, windowText, inactiveCaption);
    MemoListPrime = makeMemo(page, "MemoListPrime", {858, 21, 135, 324}, tahoma12Bold, red, inactiveCaption);
    MemoDist = makeMemo(page, "MemoDist", {999, 21, 88, 324}, tahoma12Bold, red, gradientInactiveCaption);
    // The two built-in lists are part of the window's initial content.
    MemoListPrime->setLines(std::move(builtInLists.primes));
    MemoDist->setLines(std::move(builtInLists.gaps));
}

void TFQimtara::createToolsColumn()
{
    QWidget* page = TabSheet1;
    const auto at = [](int top, int height) { return QRect(1093, top, 154, height); };
    BtnBinToDec = makeButton(page, "BtnBinToDec", QStringLiteral("تحويل الثنائي --> عشري"), at(23, 25), tahoma8);
    BtnDecToBin = makeButton(page, "BtnDecToBin", QStringLiteral("تحويل العشري --> الثنائي"), at(54, 25), tahoma8);
    BtnInverseChaine = makeButton(page, "BtnInverseChaine", QStringLiteral("تعكيس العدد الثنائي"), at(87, 25), tahoma8);
    Button3 = makeButton(page, "Button3", QStringLiteral("إختبار أولية العدد العشري"), at(117, 25), tahoma8);
    for (QWidget* button : {BtnBinToDec, BtnDecToBin, BtnInverseChaine, Button3})
        readsLeftToRight(button);

    Label1 = makeLabel(page, "Label1", QStringLiteral("العدد الثنائي :"), {1139, 166, 72, 13}, tahoma8Bold);
    Label2 = makeLabel(page, "Label2", QStringLiteral("العدد العشري :"), {1133, 215, 79, 13}, tahoma8Bold);
    eNbreBin = makeEdit(page, "eNbreBin", {}, at(182, 24), tahoma10Bold);
    eNbreDec = makeEdit(page, "eNbreDec", {}, at(232, 24), tahoma10Bold);
    setColours(eNbreBin, colours::yellow, colours::maroon);
    setColours(eNbreDec, colours::yellow, colours::maroon);

    BtnSearchPrime = makeButton(page, "BtnSearchPrime", searchIdleCaption(), at(274, 47), tahoma10Bold);
    BtnPrimeDistance = named(new WrapButton(QStringLiteral("بحث في مسافات قائمة الأعداد الأولية"), page),
                             "BtnPrimeDistance", at(327, 42), tahoma10);
    BtnPrimeDistance->setAutoDefault(false);
}

void TFQimtara::createInputs()
{
    QWidget* page = TabSheet1;
    editExpression = makeEdit(page, "editExpression", QStringLiteral("المعادلة"), {267, 351, 344, 41}, tahoma20Bold);
    editValExp = makeEdit(page, "editValExp", QStringLiteral("القيمة"), {744, 351, 343, 41}, tahoma20Bold);
    for (QLineEdit* edit : {editExpression, editValExp}) {
        edit->setAlignment(Qt::AlignCenter);
        setColours(edit, colours::red, colours::yellow);
    }
    Label9 = makeLabel(page, "Label9", QStringLiteral("="), {652, 348, 35, 58}, tahoma36);
    Label9->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    L_erreur = makeLabel(page, "L_erreur", primes::errorLabelCaption(), {286, 397, 94, 13}, sansSerif8, colours::red);
    L_erreur->setContentsMargins(2, 0, 2, 0);
    Label23 = makeLabel(page, "Label23", QStringLiteral("ملاحظات "), {405, 405, 73, 19}, tahoma12Bold);

    MemoLog = named(new NotesMemo(page), "MemoLog", {266, 425, 336, 129}, tahoma8);
    MemoLog->setProperty("memo", true);
    MemoLog->setTabChangesFocus(true); // Tab moves on in the tab order; the notes hold no tab typed
    readsLeftToRight(MemoLog);
    // Every line reads left to right from the left edge, whatever its first letter.
    QTextOption lines = MemoLog->document()->defaultTextOption();
    lines.setTextDirection(Qt::LeftToRight);
    lines.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    MemoLog->document()->setDefaultTextOption(lines);

    RadioGroup1 = named(new QGroupBox(QStringLiteral("إختيار الدالة"), page), "RadioGroup1", {608, 411, 645, 143}, sansSerif12Bold);
    readsLeftToRight(RadioGroup1);
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    const QString quote(u'"');
    const QStringList items{
        QStringLiteral("f(n)=n(n+1) + 41     (41:مجموع قيم حروف إسم الجلالة ") + quote + QStringLiteral(" الله") + quote
            + QStringLiteral(" في نظام ح14) - Euler 1772"),
        QStringLiteral("f(n)=n(n-1) + 41       Legendre"),
        QStringLiteral("f(n)=n(n+k) + p"),
    };
    // The items share the height below the caption evenly, as a radio group lays them out.
    const int itemHeight = (143 - 24) / 3;
    for (int index = 0; index < items.size(); ++index) {
        auto* item = new WrapRadioButton(items[index], RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(index));
        item->setGeometry(8, 22 + index * itemHeight, 645 - 16, itemHeight);
        RadioGroup1Items->addButton(item, index);
    }
    RadioGroup1Items->button(0)->setChecked(true);

    gr_info = named(new QGroupBox(QStringLiteral("المتغيرات"), page), "gr_info", {3, 346, 257, 208}, tahoma12Bold);
    readsLeftToRight(gr_info);
    struct Row {
        QLabel* TFQimtara::*label;
        const char* labelName;
        QRect labelGeometry;
        QString caption;
        QLineEdit* TFQimtara::*edit;
        const char* editName;
        QRect editGeometry;
        QString text;
    };
    const Row rows[] = {
        {&TFQimtara::lblCounttxt, "lblCounttxt", {140, 27, 101, 19}, QStringLiteral("أدخل قيمة  n :"), &TFQimtara::Editn, "Editn", {24, 27, 104, 27}, QStringLiteral("0")},
        {&TFQimtara::Label4, "Label4", {141, 56, 100, 19}, QStringLiteral("أدخل قيمة  k :"), &TFQimtara::Editk, "Editk", {24, 56, 104, 27}, QStringLiteral("1")},
        {&TFQimtara::Label3, "Label3", {141, 84, 101, 19}, QStringLiteral("أدخل قيمة  p :"), &TFQimtara::Editp, "Editp", {25, 84, 104, 27}, QStringLiteral("41")},
        {&TFQimtara::Label5, "Label5", {142, 111, 100, 19}, QStringLiteral("عدد تكرار   m :"), &TFQimtara::Editm, "Editm", {25, 112, 104, 27}, QStringLiteral("100")},
        {&TFQimtara::Label18, "Label18", {156, 139, 76, 19}, QStringLiteral("  +k أو -k :"), &TFQimtara::editSk, "editSk", {26, 139, 104, 27}, QStringLiteral("+")},
        {&TFQimtara::Label19, "Label19", {154, 170, 78, 19}, QStringLiteral("  +p أو -p :"), &TFQimtara::editSp, "editSp", {26, 167, 104, 27}, QStringLiteral("+")},
    };
    for (const Row& row : rows) {
        QLabel* label = makeLabel(gr_info, row.labelName, row.caption, row.labelGeometry, tahoma12);
        label->setLayoutDirection(Qt::RightToLeft);
        this->*row.label = label;
        this->*row.edit = makeEdit(gr_info, row.editName, row.text, row.editGeometry, tahoma12Bold);
    }
}

void TFQimtara::createBottomBar()
{
    Panel2 = named(new QFrame(TabSheet1), "Panel2", {0, 559, 1256, 55}, tahoma8);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    QPalette palette = Panel2->palette();
    palette.setColor(QPalette::Window, colours::silver);
    Panel2->setPalette(palette);

    struct ButtonRow {
        QPushButton* TFQimtara::*member;
        const char* name;
        int left;
        int width;
        QString caption;
        QString hint;
    };
    const QString exportHint = QStringLiteral("تصدير النتائج إلى ملف نصي TXT");
    const ButtonRow rows[] = {
        {&TFQimtara::Button2, "Button2", 1120, 131, QStringLiteral("خروج"), QStringLiteral("الخروج من البرنامج")},
        {&TFQimtara::BtnCalcul, "BtnCalcul", 814, 283, QStringLiteral("حساب قيمة المعادلة"),
         QStringLiteral("بداية عملية المصادقة بعد التحميل او الإنشاء العشوائي")},
        {&TFQimtara::BtnExport, "BtnExport", 477, 316, QStringLiteral("تصدير البيانات إلى ملف نصي"), exportHint},
        {&TFQimtara::BtnSaveLog, "BtnSaveLog", 198, 273, QStringLiteral("حفظ الملاحظات"), exportHint},
        {&TFQimtara::btnClear, "btnClear", 8, 184, QStringLiteral("تفريغ"), QStringLiteral("تفريغ المحتويات لتنفيذ إختبار جديد")},
    };
    for (const ButtonRow& row : rows) {
        QPushButton* button = makeButton(Panel2, row.name, row.caption, {row.left, 3, row.width, 50}, traditionalArabic24Bold);
        button->setToolTip(row.hint);
        this->*row.member = button;
    }
}

void TFQimtara::createHiddenControls()
{
    QWidget* page = TabSheet1;
    struct LabelRow {
        QLabel* TFQimtara::*member;
        const char* name;
        QRect geometry;
        QString caption;
    };
    const LabelRow rows[] = {
        {&TFQimtara::Label10, "Label10", {3, 560, 72, 13}, QStringLiteral("Nbre de lignes:")},
        {&TFQimtara::Label11, "Label11", {142, 560, 6, 13}, QStringLiteral("0")},
        {&TFQimtara::Label12, "Label12", {3, 576, 128, 13}, QStringLiteral("Nbre de Caract.par Ligne: ")},
        {&TFQimtara::Label13, "Label13", {141, 579, 6, 13}, QStringLiteral("0")},
        {&TFQimtara::Label14, "Label14", {3, 592, 104, 13}, QStringLiteral("Nbre Tot. de Caract.:")},
        {&TFQimtara::Label15, "Label15", {142, 595, 6, 13}, QStringLiteral("0")},
    };
    for (const LabelRow& row : rows) {
        QLabel* label = makeLabel(page, row.name, row.caption, row.geometry, tahoma8);
        readsLeftToRight(label);
        label->hide();
        this->*row.member = label;
    }
    BtnIsPrime = makeButton(page, "BtnIsPrime", QStringLiteral("إختبار أولية العدد العشري"), {398, 529, 134, 25}, tahoma8);
    readsLeftToRight(BtnIsPrime);
    BtnCalcEcarts = makeButton(page, "BtnCalcEcarts", QStringLiteral("حساب الفوارق"), {538, 529, 73, 23}, tahoma8);
    BtnIsPrime->hide();
    BtnCalcEcarts->hide();
    // The file dialogs of the layout (OpenDialog1, OpenDialog2, dlgSave, SaveDialog1, SaveDialog2,
    // SaveTextFileDialog1) are never opened by any operation, so none is built.
}

// clang-format on
void TFQimtara::fitLabelsToCaptions()
{
    for (QLabel* label : findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty())
            growToCaption(label);
    }
}

void TFQimtara::setTabOrder()
{
    // Within each parent in the order of the layout; a group's controls follow the group itself.
    const QList<QWidget*> chain{
        static_cast<QWidget*>(PageControl1->tabBar()),
        ListBoxBin,
        Editn,
        Editp,
        Editk,
        Editm,
        editSk,
        editSp,
        BtnInverseChaine,
        BtnDecToBin,
        BtnBinToDec,
        eNbreBin,
        eNbreDec,
        MemoVal,
        MemoPrime,
        editExpression,
        editValExp,
        MemoDistance,
        MemoListPrime,
        Button3,
        Button2,
        BtnCalcul,
        BtnExport,
        btnClear,
        BtnSaveLog,
        static_cast<QWidget*>(RadioGroup1Items->button(0)),
        RadioGroup1Items->button(1),
        RadioGroup1Items->button(2),
        MemoIndicePrime,
        MemoLog,
        BtnSearchPrime,
        MemoDist,
    };
    for (qsizetype index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain[index - 1], chain[index]);
}

} // namespace qimtara::ui
