#include "prompts.h"

#include "platform/messagetextlayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace {
Prompts* g_override = nullptr;

QMessageBox::Icon toBoxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Critical:
        return QMessageBox::Critical;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// Qt's own file dialog splits a filter's patterns at spaces only and takes "*.tzfw;" as a pattern
// that no package matches; the program's filters are written for the Windows dialog, which splits
// at semicolons too. The patterns of a filter ("Norva Update Files (*.tzfw; *.hex)") as Qt's dialog
// reads them: "Norva Update Files (*.tzfw *.hex)".
QString withQtPatterns(const QString& filter)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(filter);
    if (!match.hasMatch())
        return filter;
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    const QStringList list = match.captured(1).split(separators, Qt::SkipEmptyParts);
    return filter.left(match.capturedStart(1)) + list.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// Where Qt's static dialogs start for a start path: a path that is not a folder names a file in its
// folder, which the dialog then offers.
QString fileOf(const QString& dir)
{
    const QFileInfo start(dir);
    return !dir.isEmpty() && !start.isDir() ? start.fileName() : QString();
}

QString folderOf(const QString& dir)
{
    return fileOf(dir).isEmpty() ? dir : QFileInfo(dir).absolutePath();
}

// A file dialog of Qt's own, made with the start folder: it matches files with the patterns of the
// program's filters (";;"-separated) as it reads them, and its filter list shows the filters as they
// are written.
void setUpDialog(QFileDialog& dialog, const QString& dir, const QString& filter)
{
    if (!filter.isEmpty()) {
        QStringList written = filter.split(QStringLiteral(";;"));
        QStringList read;
        for (QString& text : written) {
            text = text.simplified();
            read << withQtPatterns(text);
        }
        dialog.setNameFilters(read);
        // Only Qt's own dialog has this list; a native one shows the filters as it reads them.
        if (auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < list->count() && i < written.size(); ++i)
                list->setItemText(i, written.at(i));
        }
    }
    if (!fileOf(dir).isEmpty())
        dialog.selectFile(fileOf(dir));
}

// The suffix of a filter's first pattern ("Lumaq Report (*.pdf)" gives "pdf"); empty when none.
QString suffixOfFilter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    return pattern.match(filter).captured(1);
}
// A window manager draws a box's title between the window's icon and its buttons. Qt makes a box
// only 50 px wider than its title, and a title bar then shows "Lum...ura" over "Update Completed!".
// The box is made as wide as a title bar of the style needs for the whole title, and a little more
// for title bars with wider buttons.
void fitTitle(QMessageBox& box)
{
    auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
    if (!buttons || !box.layout() || box.windowTitle().isEmpty())
        return;
    constexpr int Slack = 24;
    QStyleOptionTitleBar bar;
    bar.initFrom(&box);
    bar.text = box.windowTitle();
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    bar.rect = QRect(0, 0, 1000, box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &box));
    const QRect label =
        box.style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &box);
    const int furniture = bar.rect.width() - label.width();
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const QMargins margins = box.layout()->contentsMargins();
    // The button row spans the box: at this width the box is at least as wide.
    buttons->setMinimumWidth(metrics.horizontalAdvance(box.windowTitle()) + furniture + Slack -
                             margins.left() - margins.right());
}

} // namespace

Prompts::~Prompts() = default;

Prompts& Prompts::instance()
{
    static Prompts realDialogs;
    return g_override ? *g_override : realDialogs;
}

void Prompts::setInstance(Prompts* prompts)
{
    g_override = prompts;
}

void Prompts::message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                      Qt::TextFormat format)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.setTextFormat(format);
    MessageTextLayout::apply(box);
    fitTitle(box);
    box.exec();
}

bool Prompts::question(QWidget* parent, Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Questions carry device texts and file names: never read as markup.
    box.setTextFormat(Qt::PlainText);
    MessageTextLayout::apply(box);
    fitTitle(box);
    return box.exec() == QMessageBox::Yes;
}

int Prompts::choose(QWidget* parent, Icon icon, const QString& title, const QString& text,
                    const QStringList& buttons)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::AcceptRole);
    MessageTextLayout::apply(box);
    fitTitle(box);
    box.exec();
    return added.indexOf(box.clickedButton());
}

int Prompts::askStandard(QWidget* parent, Icon icon, const QString& title, const QString& text,
                         const QString& informativeText, int buttons, int defaultButton,
                         const QList<QPair<int, QString>>& texts)
{
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::StandardButtons(buttons), parent);
    box.setInformativeText(informativeText);
    box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    for (const auto& [button, label] : texts)
        if (QAbstractButton* b = box.button(QMessageBox::StandardButton(button)))
            b->setText(label);
    MessageTextLayout::apply(box);
    fitTitle(box);
    return box.exec();
}

QString Prompts::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter)
{
    QFileDialog dialog(parent, caption, folderOf(dir));
    dialog.setFileMode(QFileDialog::ExistingFile);
    setUpDialog(dialog, dir, filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QStringList Prompts::openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter)
{
    QFileDialog dialog(parent, caption, folderOf(dir));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    setUpDialog(dialog, dir, filter);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

QString Prompts::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                              const QString& filter)
{
    QFileDialog dialog(parent, caption, folderOf(dir));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    setUpDialog(dialog, dir, filter);
    // A bare name gets the suffix of the chosen filter, before the dialog asks about overwriting, so
    // that the file can be found by the dialogs that open it.
    dialog.setDefaultSuffix(suffixOfFilter(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(suffixOfFilter(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString Prompts::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}
