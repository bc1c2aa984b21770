// What keeps a mixed-direction line readable in a right-to-left window, checked on its code points:
// every Latin letter and digit sits inside an isolate, and Arabic text decides the line's direction.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>

// Empty when the line is sound; otherwise what is wrong, for the failure message.
inline QString isolationProblem(const QString& line)
{
    int depth = 0;
    bool arabic = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == QChar(0x2066) || c == QChar(0x2067) || c == QChar(0x2068)) {
            ++depth;
            continue;
        }
        if (c == QChar(0x2069)) {
            if (--depth < 0)
                return QStringLiteral("a closing isolate without its opening at %1").arg(at);
            continue;
        }
        if (depth > 0)
            continue;
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirL || direction == QChar::DirEN || direction == QChar::DirAN)
            return QStringLiteral("«%1» outside an isolate at %2 in: %3").arg(c).arg(at).arg(line);
        arabic = arabic || direction == QChar::DirR || direction == QChar::DirAL;
    }
    if (depth != 0)
        return QStringLiteral("an isolate left open in: %1").arg(line);
    return arabic ? QString() : QStringLiteral("no Arabic text outside the isolates: %1").arg(line);
}

// The captions of a window's labels, buttons and group boxes that hold Arabic and fail the check above.
inline QStringList unreadableCaptions(const QWidget* window)
{
    QStringList captions;
    for (const QLabel* label : window->findChildren<QLabel*>())
        captions << label->text();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        captions << group->title();
    QStringList problems;
    for (const QString& caption : captions) {
        const bool arabic = std::any_of(caption.begin(), caption.end(), [](QChar c) {
            return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
        });
        if (arabic && !isolationProblem(caption).isEmpty())
            problems << isolationProblem(caption);
    }
    return problems;
}
