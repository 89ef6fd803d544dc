#include "messagetextlayout.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// What may stand right before a path: nothing, a blank or an opening mark ("'/home", "(C:\x").
bool opensPath(const QString& text, int i)
{
    if (i == 0)
        return true;
    const QChar before = text.at(i - 1);
    return before.isSpace() || QStringLiteral("\"'(<[=").contains(before);
}

bool startsPath(const QString& text, int i)
{
    const int n = text.size();
    if (!opensPath(text, i))
        return false;
    if (text.at(i) == QLatin1Char('/'))
        return i + 1 < n && !text.at(i + 1).isSpace();
    return text.at(i).isLetter() && i + 2 < n && text.at(i + 1) == QLatin1Char(':') &&
           isSeparator(text.at(i + 2));
}

int wordEnd(const QString& text, int i)
{
    while (i < text.size() && !text.at(i).isSpace())
        ++i;
    return i;
}

int advance(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text);
}

// The longest start of `text` that fits `width` (at least one character).
int fittingLength(const QFontMetrics& metrics, const QString& text, int width)
{
    int length = 1;
    while (length < text.size() && advance(metrics, text.left(length + 1)) <= width)
        ++length;
    return length;
}

// A word too wide for any line, in the pieces it may be broken into: a path before each separator
// but the first, another word after a "/" or a hyphen.
QStringList piecesOf(const QString& word, bool path)
{
    QStringList pieces;
    int from = 0;
    for (int i = 1; i < word.size(); ++i) {
        const bool cut = path ? isSeparator(word.at(i)) && !isSeparator(word.at(i - 1))
                              : (word.at(i - 1) == QLatin1Char('/') || word.at(i - 1) == QLatin1Char('-'));
        if (cut) {
            pieces << word.mid(from, i - from);
            from = i;
        }
    }
    pieces << word.mid(from);
    return pieces;
}

struct Atom
{
    int start;
    int end;
    bool path;
};

class LineFiller
{
public:
    LineFiller(const QFontMetrics& metrics, int width) : m_metrics(metrics), m_width(width) {}

    void startParagraph(const QString& indent)
    {
        m_line = indent;
        m_hasWord = false;
    }
    void add(const QString& gap, const QString& word, bool path)
    {
        if (m_hasWord && fits(m_line + gap + word)) {
            m_line += gap + word;
            return;
        }
        if (!m_hasWord && fits(m_line + word)) {
            m_line += word;
            m_hasWord = true;
            return;
        }
        if (m_hasWord)
            newLine();
        if (fits(m_line + word)) {
            m_line += word;
            m_hasWord = true;
            return;
        }
        for (const QString& piece : piecesOf(word, path)) {
            if (m_hasWord && !fits(m_line + piece))
                newLine();
            m_line += piece;
            m_hasWord = true;
            // A single name wider than a line: cut where it must be.
            while (!fits(m_line) && m_line.size() > 1) {
                const int keep = fittingLength(m_metrics, m_line, m_width);
                m_lines << m_line.left(keep);
                m_line = m_line.mid(keep);
            }
        }
    }
    void endParagraph()
    {
        m_lines << m_line;
        m_line.clear();
        m_hasWord = false;
    }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    bool fits(const QString& line) const { return advance(m_metrics, line) <= m_width; }
    void newLine()
    {
        m_lines << m_line;
        m_line.clear();
        m_hasWord = false;
    }

    const QFontMetrics& m_metrics;
    const int m_width;
    QStringList m_lines;
    QString m_line;
    bool m_hasWord = false;
};

// The end of a path ending at `end`, less the sentence's punctuation after it (":", ",", ")", a
// final "." and their like, in any order).
int withoutPunctuation(const QString& text, int start, int end)
{
    while (end > start + 1 && QStringLiteral(":,;)]}'\".").contains(text.at(end - 1)))
        --end;
    return end;
}

// The length of a bare file name of the program's kinds ("north-tower.sbk", "fw_8107.tzfw") at
// `i`; 0 when there is none.
int fileNameAt(const QString& text, int i)
{
    if (!opensPath(text, i) || text.at(i).isSpace())
        return 0;
    const int end = withoutPunctuation(text, i, wordEnd(text, i));
    static const QRegularExpression kinds(
        QStringLiteral("\\.(sbk|tzfw|tgz|hex|tzc|pdf|txt|csv|ini|cfg|xml)$"),
        QRegularExpression::CaseInsensitiveOption);
    return kinds.match(text.mid(i, end - i)).hasMatch() ? end - i : 0;
}

} // namespace

QList<MessageTextLayout::Span> MessageTextLayout::paths(const QString& text)
{
    QList<Span> spans;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        if (const int name = startsPath(text, i) ? 0 : fileNameAt(text, i)) {
            spans.append({i, name});
            i += name;
            continue;
        }
        if (!startsPath(text, i)) {
            ++i;
            continue;
        }
        int end = wordEnd(text, i);
        // On past blanks while the next word is a further part of this path.
        for (;;) {
            int next = end;
            while (next < n && isBlank(text.at(next)))
                ++next;
            if (next == end || next >= n || startsPath(text, next))
                break;
            const int nextEnd = wordEnd(text, next);
            const QString word = text.mid(next, nextEnd - next);
            if (!(word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\'))))
                break;
            end = nextEnd;
        }
        end = withoutPunctuation(text, i, end);
        spans.append({i, end - i});
        i = end;
    }
    return spans;
}

QString MessageTextLayout::wrapped(const QString& text, const QFontMetrics& metrics, int width)
{
    const QList<Span> spans = paths(text);
    auto pathAt = [&spans](int i) -> const Span* {
        for (const Span& s : spans) {
            if (s.start == i)
                return &s;
        }
        return nullptr;
    };

    LineFiller filler(metrics, width);
    const int n = text.size();
    int i = 0;
    while (i <= n) {
        // One paragraph: up to the text's own line break.
        int paragraphEnd = text.indexOf(QLatin1Char('\n'), i);
        if (paragraphEnd < 0)
            paragraphEnd = n;
        int k = i;
        while (k < paragraphEnd && isBlank(text.at(k)))
            ++k;
        filler.startParagraph(text.mid(i, k - i));
        QString gap;
        while (k < paragraphEnd) {
            int end;
            bool path = false;
            if (const Span* s = pathAt(k)) {
                end = s->start + s->length;
                path = true;
            } else {
                end = k;
                while (end < paragraphEnd && !isBlank(text.at(end)) && !pathAt(end))
                    ++end;
            }
            filler.add(gap, text.mid(k, end - k), path);
            int next = end;
            while (next < paragraphEnd && isBlank(text.at(next)))
                ++next;
            gap = text.mid(end, next - end);
            k = next;
        }
        filler.endParagraph();
        i = paragraphEnd + 1;
    }
    return filler.text();
}

void MessageTextLayout::apply(QMessageBox& box)
{
    const QString text = box.text();
    const QList<Span> spans = paths(text);
    if (box.textFormat() == Qt::RichText || (box.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)) ||
        spans.isEmpty())
        return;
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !box.layout())
        return;
    box.ensurePolished();
    label->ensurePolished();
    const QFontMetrics metrics = label->fontMetrics();

    // What the label and the box add around the text: measured with a one-line probe wide enough
    // to set the width of the box (its buttons are narrower).
    const QString probe(60, QLatin1Char('x'));
    label->setWordWrap(false);
    label->setText(probe);
    const int labelHint = label->minimumSizeHint().width();
    const int labelChrome = labelHint - advance(metrics, probe);
    const int chrome = box.layout()->totalMinimumSize().width() - labelHint + labelChrome + 2;

    // Qt lays a box out unwrapped up to half the screen (at most 500 px), wraps it beyond, and
    // lets it grow for a word it cannot break up to its hard limit: a path is kept on one line as
    // far as that limit allows.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1000;
    const int soft = qMin(screenWidth / 2, 500) - chrome;
    const int hard = (screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000)) - chrome;
    int widestPath = 0;
    for (const Span& s : spans)
        widestPath = qMax(widestPath, advance(metrics, text.mid(s.start, s.length)));
    const int width = qMin(qMax(soft, widestPath), hard);
    if (width < 100) {
        box.setText(text);
        return;
    }
    box.setText(wrapped(text, metrics, width));
    // Wider than Qt would make it: the label is held at that width, so Qt's own wrapping (which it
    // turns on above half the screen) finds every line fitting already.
    if (width > soft)
        label->setMinimumWidth(width + labelChrome);
}
