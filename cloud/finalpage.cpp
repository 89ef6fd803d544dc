/*
 * Builds the wizard's closing page from a watermark and a wrapped text; the -1 from nextId() tells
 * QWizard that no page follows, so Finish is offered.
 */
#include "cloud/finalpage.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

FinalPage::FinalPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("<b>Ready to connect to the Norva Cloud!</b>"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/images/watermark.png")));
    auto* label =
        new QLabel(tr("By pressing 'Finish' all the devices in this site will be linked to Norva Cloud, "
                      "please don't close the program during this process"));
    label->setWordWrap(true);
    // Installing the layout on the page gives it ownership of the label.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void FinalPage::initializePage() {}

int FinalPage::nextId() const
{
    return -1;
}
