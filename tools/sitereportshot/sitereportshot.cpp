// sitereportshot <output.pdf> [timeout seconds]
//
// The program as it starts for the installer (same start-up, real defaults). It presses "Detect Norva
// Devices", then opens Utilities > Create Site Report, presses "Select All" and "Create Report", gives
// the save box the PDF path and waits for the run's closing box. Every box is written to the standard
// error; questions are answered as LUMAQ_ANSWER_PROMPTS says ("no" when unset).
#include "app/autoanswerprompts.h"
#include "app/mainwindow.h"
#include "app/programentry.h"
#include "report/form_norvapdfreport.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cstdio>

namespace {

// Answers the save box with the report's path and notes how the run ended.
class ReportPrompts : public AutoAnswerPrompts
{
public:
    ReportPrompts(bool answerYes, const QString& pdfPath) : AutoAnswerPrompts(answerYes), m_pdfPath(pdfPath)
    {
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        AutoAnswerPrompts::saveFileName(parent, caption, dir, filter);
        return m_pdfPath;
    }
    void message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                 Qt::TextFormat format) override
    {
        AutoAnswerPrompts::message(parent, icon, title, text, format);
        if (text.startsWith(QLatin1String("Report Creation Completed!")))
            completed = true;
        else if (icon == Icon::Critical)
            failed = true;
    }

    bool completed = false;
    bool failed = false;

private:
    QString m_pdfPath;
};

void waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(100);
}

} // namespace

int main(int argc, char* argv[])
{
    ProgramEntry::setApplicationAttributes();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: sitereportshot <output.pdf> [timeout seconds]\n");
        return 2;
    }
    const QString output = QFileInfo(arguments.at(1)).absoluteFilePath();
    const int timeoutMs = (arguments.size() > 2 ? arguments.at(2).toInt() : 300) * 1000;
    ReportPrompts prompts(qEnvironmentVariable("LUMAQ_ANSWER_PROMPTS") == QLatin1String("yes"), output);
    Prompts::setInstance(&prompts);

    // The program's own start-up, as the program's main() runs it: the machine's lock, which the
    // script makes this run's own by giving it a /run of its own (tools/lockfolder-run.sh).
    ProgramEntry entry;
    if (const std::optional<int> status = entry.start({arguments.first()}))
        return *status == 0 ? 3 : *status;
    MainWindow* window = entry.mainWindow();
    QTest::qWait(300);

    QPushButton* discover = window->Form()->btnDiscoveryNorvaDevices;
    QTest::mouseClick(discover, Qt::LeftButton);
    waitFor([discover] { return discover->isEnabled(); }, timeoutMs);
    std::fprintf(stderr, "%d devices in the table\n", window->Form()->tableNorvaDevices->rowCount());

    window->Form()->actionCreate_Site_Report_Pdf->trigger();
    form_NorvaPDFReport* dialog = window->ReportDialog();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pb_selectAll")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createReportButton")), Qt::LeftButton);
    waitFor([&prompts] { return prompts.completed || prompts.failed; }, timeoutMs);

    const bool written = prompts.completed && QFileInfo(output).size() > 0;
    std::fprintf(stderr, "%s %s\n", written ? "saved" : "no report in", qPrintable(output));
    window->close();
    Prompts::setInstance(nullptr);
    return written ? 0 : 1;
}
