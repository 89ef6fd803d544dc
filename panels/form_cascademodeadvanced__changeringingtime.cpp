#include "form_cascademodeadvanced__changeringingtime.h"

#include "ui_form_cascademodeadvanced__changeringingtime.h"

Form_CascadeModeAdvanced__ChangeRingingTime::Form_CascadeModeAdvanced__ChangeRingingTime(QWidget* parent)
    : QDialog(parent), ui(new Ui::Form_CascadeModeAdvanced__ChangeRingingTime)
{
    ui->setupUi(this);
    for (int s = 10; s <= 120; s += 10)
        ui->cmbChooseRingingTime->addItem(QString::number(s));
    setFixedSize(192, 135);
    setModal(true);
    setWindowTitle(QStringLiteral("Lumaq Revura"));
}

Form_CascadeModeAdvanced__ChangeRingingTime::~Form_CascadeModeAdvanced__ChangeRingingTime()
{
    delete ui;
}

void Form_CascadeModeAdvanced__ChangeRingingTime::SetCurrentRingingTime(const QString& text)
{
    m_chosen.clear();
    const int index = ui->cmbChooseRingingTime->findText(text);
    if (index >= 0)
        ui->cmbChooseRingingTime->setCurrentIndex(index);
}

void Form_CascadeModeAdvanced__ChangeRingingTime::on_btnConfirm_ForThisStage_clicked()
{
    choose(false);
}

void Form_CascadeModeAdvanced__ChangeRingingTime::on_btnConfirm_ForAllStages_clicked()
{
    choose(true);
}

void Form_CascadeModeAdvanced__ChangeRingingTime::choose(bool allStages)
{
    m_chosen = ui->cmbChooseRingingTime->currentText();
    m_allStages = allStages;
    reject();
}
