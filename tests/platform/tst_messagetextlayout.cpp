#include "platform/messagetextlayout.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

namespace {

const QString kFile = QStringLiteral("/home/installer/backups/site-backup-2024.sbk");
const QString kFolder = QStringLiteral("/home/installer/backups");

// The folder message of a backup that could not be saved, in English and in Italian.
QString folderMessage(bool italian = false)
{
    return (italian ? QString::fromUtf8(
                          "impossibile scrivere %1: nella cartella %2 non si può creare un nuovo file (%3)")
                    : QStringLiteral("cannot write %1: no new file can be made in the folder %2 (%3)"))
        .arg(kFile, kFolder, QStringLiteral("Permission denied"));
}

QStringList textsOf(const QString& text, const QList<MessageTextLayout::Span>& spans)
{
    QStringList out;
    for (const MessageTextLayout::Span& s : spans)
        out << text.mid(s.start, s.length);
    return out;
}

// Where the lines of `wrapped` break in `text`: the offsets in `text` of each line's start, after
// checking that `wrapped` is `text` with line breaks put in place of blanks or between two
// characters. Empty when it is not.
QList<int> breaksOf(const QString& text, const QString& wrapped)
{
    QList<int> starts;
    int t = 0;
    for (int w = 0; w < wrapped.size(); ++w) {
        if (wrapped.at(w) == QLatin1Char('\n')) {
            if (t < text.size() && text.at(t) == QLatin1Char('\n')) {
                ++t; // the text's own line break
                continue;
            }
            while (t < text.size() && text.at(t) == QLatin1Char(' '))
                ++t;
            starts << t;
            continue;
        }
        if (t >= text.size() || text.at(t) != wrapped.at(w))
            return {-1};
        ++t;
    }
    return t == text.size() ? starts : QList<int>{-1};
}

// The message box the program shows, as it stands once shown: its text and the lines its label
// draws it in (a plain text label wraps at word boundaries within its width, as a QTextLayout does).
struct ShownBox
{
    QString text;
    QStringList drawnLines;
};

QStringList drawnLines(const QLabel* label)
{
    QStringList lines;
    const int width = label->contentsRect().width();
    for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

ShownBox showAndRead(const QString& text)
{
    ShownBox seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen.text = label ? label->text() : box->text();
        if (label)
            seen.drawnLines = drawnLines(label);
        poll.stop();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(50);
    QTimer::singleShot(10000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    Prompts::instance().message(nullptr, Prompts::Icon::Warning, QStringLiteral("Lumaq Revura"), text);
    return seen;
}

} // namespace

class tst_messagetextlayout : public QObject
{
    Q_OBJECT
private slots:
    void pathsAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("folder message") << folderMessage() << QStringList{kFile, kFolder};
        QTest::newRow("after a line break")
            << QStringLiteral("Error on file(s): \n  --> /fw/8114/fw_8113.tzfw")
            << QStringList{"/fw/8114/fw_8113.tzfw"};
        QTest::newRow("a folder name with a blank")
            << QStringLiteral("The PDF report could not be written to:\n/home/inst/My Reports/site.pdf")
            << QStringList{"/home/inst/My Reports/site.pdf"};
        QTest::newRow("end of a sentence")
            << QStringLiteral("The firmware file /fw/panel.tzfw cannot be read. Saved in /tmp/x.")
            << QStringList{"/fw/panel.tzfw", "/tmp/x"};
        QTest::newRow("windows") << QStringLiteral("cannot write C:\\Users\\inst\\site.sbk: it is not a file")
                                 << QStringList{"C:\\Users\\inst\\site.sbk"};
        QTest::newRow("quoted") << QStringLiteral("the file '/fw/a b/x.hex' was refused")
                                << QStringList{"/fw/a b/x.hex"};
        QTest::newRow("bare file names")
            << QStringLiteral("The file fw_8107-v2.8.0.TZFW is not a firmware file of this device; "
                              "Settings.ini: x is wrong (see update_batch_error.csv).")
            << QStringList{"fw_8107-v2.8.0.TZFW", "Settings.ini", "update_batch_error.csv"};
        QTest::newRow("no path")
            << QStringLiteral("this/these device/s, ID and/or IP, 172.20.0.1/16, a / b, version 2.8.0, "
                              "Norva Electronics S.p.A.")
            << QStringList{};
    }

    void pathsAreFound()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paths);
        QCOMPARE(textsOf(text, MessageTextLayout::paths(text)), paths);
    }

    // Lines break at blanks, or, for a path wider than a whole line, right before one of its
    // separators; a path that a line can hold is never broken, and no line ends with a "/".
    void linesBreakOnlyWhereAPathStaysReadable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        const QString italianMessage = folderMessage(true);
        for (int width : {120, 200, 260, 330, 420}) {
            QTest::addRow("folder message, en, %d px", width) << folderMessage() << width;
            QTest::addRow("folder message, it, %d px", width) << italianMessage << width;
            QTest::addRow("long folder names, %d px", width)
                << QStringLiteral(
                       "The backup file /home/installer/very_long_folder_name_for_backups/2024-site-"
                       "copies/site-backup-2024-01-01.sbk did not read back as it was written.")
                << width;
            QTest::addRow("bare file name, %d px", width)
                << QStringLiteral("The file north-tower-backup-2024-05-17.sbk is not a firmware file of this "
                                  "device")
                << width;
            QTest::addRow("blank in a folder name, %d px", width)
                << QStringLiteral(
                       "The PDF report could not be written to:\n/home/inst/My Reports/site-report.pdf")
                << width;
        }
    }

    void linesBreakOnlyWhereAPathStaysReadable()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        const QFontMetrics metrics(QApplication::font());
        const QString wrapped = MessageTextLayout::wrapped(text, metrics, width);
        const QList<int> breaks = breaksOf(text, wrapped);
        QVERIFY2(!breaks.contains(-1), qPrintable(wrapped));
        for (const QString& line : wrapped.split(QLatin1Char('\n'))) {
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
            QVERIFY2(!line.endsWith(QLatin1Char('/')), qPrintable(wrapped));
        }
        for (const MessageTextLayout::Span& path : MessageTextLayout::paths(text)) {
            const QString whole = text.mid(path.start, path.length);
            const bool fitsALine = metrics.horizontalAdvance(whole) <= width;
            for (int at : breaks) {
                if (at <= path.start || at >= path.start + path.length)
                    continue;
                // Inside a path only when the path needs it: before a separator, at a blank of a
                // folder name, or inside a name that no line can hold.
                QVERIFY2(!fitsALine, qPrintable(whole + QStringLiteral(" | ") + wrapped));
                if (text.at(at) == QLatin1Char('/') || text.at(at - 1) == QLatin1Char(' '))
                    continue;
                const int nameStart = text.lastIndexOf(QLatin1Char('/'), at) + 1;
                int nameEnd = text.indexOf(QLatin1Char('/'), at);
                if (nameEnd < 0 || nameEnd > path.start + path.length)
                    nameEnd = path.start + path.length;
                QVERIFY2(metrics.horizontalAdvance(text.mid(nameStart, nameEnd - nameStart)) > width,
                         qPrintable(wrapped));
            }
        }
    }

    void textWithoutPathIsLeftToQt()
    {
        const QString text = QStringLiteral("System restored from backup completed");
        QMessageBox box(QMessageBox::Information, QString(), text);
        MessageTextLayout::apply(box);
        QCOMPARE(box.text(), text);
    }

    // The real box: the folder message keeps its paths whole and Qt does not wrap the lines again.
    void shownBoxKeepsThePathsWhole_data()
    {
        QTest::addColumn<bool>("italian");
        QTest::newRow("en") << false;
        QTest::newRow("it") << true;
    }

    void shownBoxKeepsThePathsWhole()
    {
        QFETCH(bool, italian);
        const QString text = folderMessage(italian);
        const ShownBox box = showAndRead(text);

        QVERIFY2(!box.text.isEmpty(), "no message box was shown");
        QVERIFY(!breaksOf(text, box.text).contains(-1));
        // As drawn: the file and the folder each whole on one line, no line ending with a "/".
        const QString drawn = box.drawnLines.join(QStringLiteral(" | "));
        for (const QString& path : {kFile, kFolder}) {
            QVERIFY2(std::any_of(box.drawnLines.begin(), box.drawnLines.end(),
                                 [&path](const QString& line) {
                                     const int at = line.indexOf(path);
                                     return at >= 0 && line.mid(at + path.size(), 1) != QLatin1String("/");
                                 }),
                     qPrintable(path + QStringLiteral(": ") + drawn));
        }
        for (const QString& line : box.drawnLines)
            QVERIFY2(!line.endsWith(QLatin1Char('/')), qPrintable(drawn));
    }
};

QTEST_MAIN(tst_messagetextlayout)
#include "tst_messagetextlayout.moc"
