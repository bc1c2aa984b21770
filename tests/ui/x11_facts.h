// What the X server and the window manager hold about a window, read where it lives (xprop,
// xwininfo from x11-utils) rather than from Qt's own objects: for the window tests' pass on the
// X11 platform (scripts/with-x11.sh).
#pragma once

#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

// Whether the test runs on the X11 platform; the facts below exist only there.
inline bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// What an X11 tool prints on the test's display; empty when it could not run or failed.
inline QString x11ToolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A property of a window as the X server holds it, in xprop's words, e.g.
// "WM_TRANSIENT_FOR(WINDOW): window id # 0x1200007"; "not found" in it when the window has none.
inline QString x11Property(WId window, const char* name)
{
    return x11ToolOutput(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(name)})
        .trimmed();
}

// The window a WINDOW property names, 0 when it names none.
inline WId x11WindowProperty(WId window, const char* name)
{
    const auto match
        = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(x11Property(window, name));
    return match.hasMatch() ? WId(match.captured(1).toULongLong(nullptr, 16)) : 0;
}

// The numbers of a CARDINAL or WINDOW list property, in their order; empty when it has none.
inline QList<qulonglong> x11Numbers(WId window, const char* name)
{
    const QString line = x11Property(window, name);
    const qsizetype equals = line.indexOf(u'=');
    const qsizetype hash = line.indexOf(u'#');
    const qsizetype start = equals >= 0 ? equals : hash;
    QList<qulonglong> numbers;
    if (start < 0)
        return numbers;
    for (const QString& word : line.mid(start + 1).split(u',', Qt::SkipEmptyParts))
        numbers.append(word.trimmed().toULongLong(nullptr, 0));
    return numbers;
}

// The windows the window manager lists, from the bottom of the stack to the top.
inline QList<qulonglong> x11StackingOrder()
{
    const QString line = x11ToolOutput(
        QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const qsizetype hash = line.indexOf(u'#');
    QList<qulonglong> windows;
    if (hash < 0)
        return windows;
    for (const QString& word : line.mid(hash + 1).split(u',', Qt::SkipEmptyParts))
        windows.append(word.trimmed().toULongLong(nullptr, 16));
    return windows;
}

// The window the window manager holds active (_NET_ACTIVE_WINDOW on the root window), 0 for none.
inline WId x11ActiveWindow()
{
    const auto match
        = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)"))
              .match(x11ToolOutput(QStringLiteral("xprop"),
                                   {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    return match.hasMatch() ? WId(match.captured(1).toULongLong(nullptr, 16)) : 0;
}

// A click of the first button at a point of the window, made through the X server (xdotool's
// XTEST input), so that the window manager sees it as it sees a user's; false when it failed.
inline bool x11Click(WId window, QPoint at)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                   QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                   QStringLiteral("1")});
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Moves the pointer through the X server to a point of the window, as a user's hand would: a move
// made only inside Qt is undone by the X server's own enter and leave events. False when it failed.
inline bool x11MovePointer(WId window, QPoint at)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                   QString::number(at.x()), QString::number(at.y())});
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// The window's client area on the screen, as the X server places it.
inline QRect x11ClientGeometry(WId window)
{
    const QString text
        = x11ToolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const auto field = [&text](const char* label) {
        const auto match
            = QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)")).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

// The window as a whole on the screen: its client area grown by the frame the window manager put
// around it (_NET_FRAME_EXTENTS: left, right, top, bottom). Null while the window is not framed.
inline QRect x11FrameGeometry(WId window)
{
    const QList<qulonglong> extents = x11Numbers(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return {};
    return x11ClientGeometry(window).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                                              int(extents[3]));
}
