/*
 * Shows and edits the cascade row of one flat, meaning which intercoms, app and SIP calls ring in
 * which stage and for how long. The rows lie in byte tables reached through two source functions,
 * and the code asks the source again for each operation because the table behind it can be
 * replaced. Mode, ringing time and table clicks write straight into the edited row; refresh
 * redraws from it and CheckParametersChanged compares all flats in use with the device's table.
 * Redrawing clears the change marks, so the comparison has to come after it. Adding or removing
 * intercoms and flats keeps the counts and the rows in step.
 */
#include "widget_door_panel_cascade_settings.h"

#include "ui_widget_door_panel_cascade_settings.h"

#include "changemark.h"
#include "form_cascademodeadvanced__changeringingtime.h"
#include "loadguard.h"
#include "panelmessages.h"

#include "common/genlib_cascade.h"

#include <QDebug>
#include <QHeaderView>
#include <QPointer>

#include <cstring>

namespace {

// The mode combo box has no entry for off: its index 0 stands for standard and index 1 for
// advanced, one less than the mode value.
constexpr unsigned char kModeOff = 0;
constexpr unsigned char kModeStandard = 1;
constexpr unsigned char kModeAdvanced = 2;
// Stands in for the stored time while the flat has no intercom.
constexpr unsigned char kDefaultRingingTime = 20;
const QColor kOn(2, 2, 200);
const QColor kOff(180, 180, 180);

// The text is empty and the background colour alone carries the state, so a click handler only has
// to recolour the cell. The caller hands the item to a table, which then owns it.
QTableWidgetItem* cell(bool on)
{
    auto* item = new QTableWidgetItem(QString());
    item->setFlags(Qt::NoItemFlags);
    item->setBackground(on ? kOn : kOff);
    return item;
}

} // namespace

// Wraps a buffer that does not move. Only the pointer and count are captured, so the caller must
// keep the rows alive for as long as the page may use the source.
CascadeRowsSource widget_door_panel_cascade_settings::fixed(unsigned char* rows, uint32_t count)
{
    return [rows, count] { return CascadeRows{rows, count}; };
}

widget_door_panel_cascade_settings::widget_door_panel_cascade_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_door_panel_cascade_settings)
{
    ui->setupUi(this);
    // Offers 10, 20 and so on up to 120. The entry text is the value itself: comboRingingTime
    // parses it and UpdateWidget searches for it.
    for (int s = 10; s <= 120; s += 10)
        ui->cmbCascade_RingingMaxTime->addItem(QString::number(s));
    // The order is fixed, since other methods read index 1 as advanced and anything else as
    // standard.
    ui->cmbCascade_Mode->addItems({tr("Standard"), tr("Advanced")});
    // Only the installer's picks change a row; what the refresh selects changes nothing.
    connect(ui->cmbCascade_Mode, QOverload<int>::of(&QComboBox::activated), this,
            &widget_door_panel_cascade_settings::OnComboBoxParameter_CurrentIndexChanged);
    connect(ui->cmbCascade_RingingMaxTime, QOverload<int>::of(&QComboBox::activated), this,
            &widget_door_panel_cascade_settings::OnComboBoxParameter_CurrentIndexChanged);
}

widget_door_panel_cascade_settings::~widget_door_panel_cascade_settings()
{
    delete ui;
}

// Returns null when there is no source, no table, or the flat lies beyond the table, so callers
// must test it. Flat 3 starts at 3 * RowSize. The pointer must not be kept across anything that
// lets the host replace the table.
unsigned char* widget_door_panel_cascade_settings::currentRow() const
{
    const CascadeRows t = m_edited ? m_edited() : CascadeRows();
    if (!t.rows || m_currentFlat >= t.count)
        return nullptr;
    return t.rows + size_t(m_currentFlat) * RowSize;
}

// The listed values reach 120 at most and fit a byte. With nothing selected the text is empty and
// the result is 0.
unsigned char widget_door_panel_cascade_settings::comboRingingTime() const
{
    return static_cast<unsigned char>(ui->cmbCascade_RingingMaxTime->currentText().toUInt());
}

// Takes over both sources and the limits, then draws the flat. It does not compare or emit; the
// host gets a result with the next edit or change of flat.
void widget_door_panel_cascade_settings::SetWidgetParameters(uint32_t currentFlat,
                                                             unsigned char intercomCount, uint32_t flatCount,
                                                             CascadeRowsSource edited,
                                                             CascadeRowsSource device, bool cascadeSupported,
                                                             bool advancedSupported)
{
    m_edited = std::move(edited);
    m_device = std::move(device);
    const uint32_t capacity = m_edited ? m_edited().count : 0;
    m_currentFlat = currentFlat;
    // The cap keeps later loops over intercoms within what a row is handled for.
    m_intercomCount = static_cast<unsigned char>(qMin<int>(intercomCount, MaxIntercoms));
    // The table bounds the flats: 40 flats on a table of 32 rows gives 32, and a missing source
    // gives 0.
    m_flatCount = qMin(flatCount, capacity);
    m_cascadeSupported = cascadeSupported;
    m_advancedSupported = advancedSupported;
    show();
    refresh();
}

// The marks belong to the flat on display. The redraw drops those of the old flat and the
// comparison after it sets the new ones, so the two calls must keep this order.
void widget_door_panel_cascade_settings::CurrentFlat_Changed(uint32_t flat, unsigned char intercomCount)
{
    qDebug() << "widget_door_panel_cascade_settings::CurrentFlat_Changed";
    m_currentFlat = flat;
    m_intercomCount = static_cast<unsigned char>(qMin<int>(intercomCount, MaxIntercoms));
    refresh();
    CheckParametersChanged();
}

void widget_door_panel_cascade_settings::refresh()
{
    LoadGuard guard{ui->cmbCascade_Mode, ui->cmbCascade_RingingMaxTime};
    UpdateWidget();
}

// Chooses the visible controls from the mode stored in the row. A missing row counts as off and
// hides everything, which is why the other cases can use the row without a null test.
void widget_door_panel_cascade_settings::UpdateWidget()
{
    qDebug() << "widget_door_panel_cascade_settings::UpdateWidget()";
    ChangeMark::clear(ui->cmbCascade_Mode);
    ChangeMark::clear(ui->cmbCascade_RingingMaxTime);
    const unsigned char* row = currentRow();
    const unsigned char mode = row ? GENLIB__Get_CascadeRow_Mode(row, 0) : kModeOff;
    QWidget* const standardWidgets[] = {ui->lblCascadeModeRingingMaxTime_ForEachStage,
                                        ui->cmbCascade_RingingMaxTime};
    QWidget* const advancedWidgets[] = {ui->lblStages, ui->tableCascadeAdvanced_ConfRingingTime,
                                        ui->tableCascadeAdvanced_ConfVoip,
                                        ui->tableCascadeAdvanced_ConfIntercoms};
    switch (mode) {
    case kModeOff:
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblCascadeMode, ui->cmbCascade_Mode})
            w->hide();
        for (QWidget* w : standardWidgets)
            w->hide();
        for (QWidget* w : advancedWidgets)
            w->hide();
        break;
    case kModeStandard: {
        ui->lblCascadeMode->show();
        ui->cmbCascade_Mode->show();
        for (QWidget* w : standardWidgets)
            w->show();
        for (QWidget* w : advancedWidgets)
            w->hide();
        ui->cmbCascade_Mode->setCurrentIndex(0);
        // In standard mode one time serves all stages, so reading the first stage is enough.
        const QString time = m_intercomCount > 0 ? GENLIB__Get_CascadeRow_RingingTime_Str(row, 0, 0)
                                                 : QString::number(kDefaultRingingTime);
        const int index = ui->cmbCascade_RingingMaxTime->findText(time);
        // A stored time that is not listed, such as 25, gives -1. The previous selection then
        // stays, because selecting -1 would empty the combo box and comboRingingTime would return
        // 0.
        if (index >= 0)
            ui->cmbCascade_RingingMaxTime->setCurrentIndex(index);
        break;
    }
    case kModeAdvanced:
        ui->lblCascadeMode->show();
        ui->cmbCascade_Mode->show();
        for (QWidget* w : standardWidgets)
            w->hide();
        for (QWidget* w : advancedWidgets)
            w->show();
        ui->cmbCascade_Mode->setCurrentIndex(1);
        rebuildTables();
        break;
    default:
        rebuildTables();
        break;
    }
}

// Rebuilds the three advanced tables from the row. The headers count stages from 1 while the row
// functions count from 0, so column 0 is stage 1.
void widget_door_panel_cascade_settings::rebuildTables()
{
    const unsigned char* row = currentRow();
    if (!row)
        return;
    QTableWidget* grid = ui->tableCascadeAdvanced_ConfIntercoms;
    grid->verticalHeader()->hide();
    grid->clearContents();
    // Dropping the rows before setting the new count removes what an earlier flat with more
    // intercoms left behind.
    grid->setRowCount(0);
    grid->setColumnCount(Stages);
    QStringList stages;
    for (int s = 1; s <= Stages; ++s)
        stages << QString::number(s);
    grid->setHorizontalHeaderLabels(stages);
    grid->horizontalHeader()->show();
    grid->horizontalHeader()->setFixedHeight(20);
    for (int s = 0; s < Stages; ++s)
        grid->setColumnWidth(s, 20);
    // One line per intercom, in the order of the intercom indices. The click handler relies on
    // this and uses the line number as the index.
    grid->setRowCount(m_intercomCount);
    for (int i = 0; i < m_intercomCount; ++i) {
        grid->setRowHeight(i, 18);
        for (int s = 0; s < Stages; ++s)
            grid->setItem(i, s,
                          cell(GENLIB__Get_CascadeRow_CallMonitorInStage(row, 0, uint8_t(s), uint8_t(i))));
    }

    QTableWidget* flags = ui->tableCascadeAdvanced_ConfVoip;
    flags->verticalHeader()->show();
    flags->horizontalHeader()->hide();
    flags->clearContents();
    flags->setRowCount(2);
    flags->setColumnCount(Stages);
    for (int s = 0; s < Stages; ++s) {
        flags->setColumnWidth(s, 20);
        flags->setItem(0, s, cell(GENLIB__Get_CascadeRow_TzAppCallEnabled(row, 0, uint8_t(s))));
        flags->setItem(1, s, cell(GENLIB__Get_CascadeRow_SipCallEnabled(row, 0, uint8_t(s))));
    }
    flags->setRowHeight(0, 22);
    flags->setRowHeight(1, 22);
    flags->setVerticalHeaderLabels({tr("Tz App:"), tr("Sip Call:")});
    flags->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flags->verticalHeader()->setFixedWidth(100);

    QTableWidget* times = ui->tableCascadeAdvanced_ConfRingingTime;
    times->verticalHeader()->show();
    times->horizontalHeader()->hide();
    times->clearContents();
    times->setRowCount(1);
    times->setColumnCount(Stages);
    times->setRowHeight(0, 20);
    for (int s = 0; s < Stages; ++s) {
        times->setColumnWidth(s, 20);
        const QString text = GENLIB__Get_CascadeRow_RingingTime_Str(row, 0, uint8_t(s));
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::NoItemFlags);
        item->setTextAlignment(Qt::AlignCenter);
        QFont font = item->font();
        // The columns are 20 pixels wide, so a longer text gets a smaller font: 20 is drawn at 9
        // points and 120 at 6.
        font.setPointSize(text.size() <= 2 ? 9 : 6);
        item->setFont(font);
        times->setItem(0, s, item);
    }
    times->setVerticalHeaderLabels({tr("Ring. Time (s):")});
    times->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    times->verticalHeader()->setFixedWidth(100);
}

// Goes through every flat in use, not just the visible one, since the signal covers the whole
// table. Without any cascade support it returns silently and the host gets no signal.
void widget_door_panel_cascade_settings::CheckParametersChanged()
{
    if (!m_cascadeSupported && !m_advancedSupported)
        return;
    // The loop sets marks only if the current row differs, so marks from an earlier pass must be
    // taken off first.
    ChangeMark::clear(ui->cmbCascade_Mode);
    ChangeMark::clear(ui->cmbCascade_RingingMaxTime);
    if (m_flatCount == 0) {
        emit MemorySection__CascadeParametersChanged(false, true);
        return;
    }
    const CascadeRows edited = m_edited ? m_edited() : CascadeRows();
    const CascadeRows device = m_device ? m_device() : CascadeRows();
    bool changed = false;
    // The edited table may have shrunk since m_flatCount was set, and this keeps the loop inside
    // it.
    const uint32_t flats = qMin(m_flatCount, edited.count);
    for (uint32_t r = 0; r < flats; ++r) {
        const unsigned char* e = edited.rows + size_t(r) * RowSize;
        // A row the device's copy lacks counts as changed.
        const unsigned char* d =
            device.rows && r < device.count ? device.rows + size_t(r) * RowSize : nullptr;
        const bool differs = !d || std::memcmp(e, d, RowSize) != 0;
        changed = changed || differs;
        // The combo boxes show only the current flat, so other rows just add to the changed flag.
        // The loop does not stop at the first difference: if flat 0 differs and flat 5 is on
        // display, flat 5 still has to be reached for its marks.
        if (!differs || r != m_currentFlat || !d)
            continue;
        const unsigned char mode = GENLIB__Get_CascadeRow_Mode(e, 0);
        ChangeMark::mark(ui->cmbCascade_Mode, mode != GENLIB__Get_CascadeRow_Mode(d, 0));
        // The time combo box is hidden outside standard mode, so a different time is marked only
        // there.
        ChangeMark::mark(ui->cmbCascade_RingingMaxTime,
                         mode == kModeStandard && GENLIB__Get_CascadeRow_RingingTime_Str(e, 0, 0) !=
                                                      GENLIB__Get_CascadeRow_RingingTime_Str(d, 0, 0));
    }
    emit MemorySection__CascadeParametersChanged(changed, true);
}

// Serves both combo boxes and tells them apart by the row: if the chosen mode equals the stored
// one, it was the time or the same mode again.
void widget_door_panel_cascade_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    qDebug() << "widget_door_panel_cascade_settings::OnComboBoxParameter_CurrentIndexChanged";
    unsigned char* row = currentRow();
    if (!row)
        return;
    const unsigned char chosen = ui->cmbCascade_Mode->currentIndex() == 1 ? kModeAdvanced : kModeStandard;
    const unsigned char mode = GENLIB__Get_CascadeRow_Mode(row, 0);
    if (chosen == mode) {
        // A time pick rewrites the whole standard row. In advanced mode nothing is written here,
        // as that would overwrite the stage settings.
        if (mode == kModeStandard)
            GENLIB__Set_CascadeRow_StandardMode(row, m_intercomCount, 0, comboRingingTime());
        CheckParametersChanged();
        return;
    }
    qDebug() << "CASCADE MODE CHANGED TO" << chosen;
    if (chosen == kModeAdvanced) {
        if (!m_advancedSupported) {
            PanelMessages::showMessageBox(this, PanelMessages::firmwareUnsupportedChoiceText(), 2);
            // The row has not been touched yet, so putting the combo box back to standard is
            // enough to undo the choice.
            LoadGuard guard{ui->cmbCascade_Mode};
            ui->cmbCascade_Mode->setCurrentIndex(0);
            return;
        }
        GENLIB__Set_CascadeRow_AdvancedMode(row, m_intercomCount, 0);
        refresh();
        CheckParametersChanged();
        return;
    }
    ui->lblCascadeModeRingingMaxTime_ForEachStage->show();
    ui->cmbCascade_RingingMaxTime->show();
    // Read before the row is rewritten as standard, because the old contents supply the time to
    // carry over.
    const unsigned char stageOne = m_intercomCount > 0 ? row[52] : kDefaultRingingTime;
    GENLIB__Set_CascadeRow_StandardMode(row, m_intercomCount, 0, stageOne);
    refresh();
    // The second write makes the row agree with the combo box. With a carried time of 30, refresh
    // selects 30 and the same value is written again; if the time has no entry, the combo box
    // keeps its selection and that value is stored instead.
    GENLIB__Set_CascadeRow_StandardMode(row, m_intercomCount, 0, comboRingingTime());
    CheckParametersChanged();
}

// The constructor makes no connection for the table clicks. They rely on setupUi, which connects
// slots by the name of the widget and signal, so renaming either one breaks the link without a
// compile error.
void widget_door_panel_cascade_settings::on_tableCascadeAdvanced_ConfIntercoms_cellClicked(int row,
                                                                                           int column)
{
    qDebug() << "widget_door_panel_cascade_settings::on_tableCascadeAdvanced_ConfIntercoms_cellClicked";
    unsigned char* r = currentRow();
    if (!r || row < 0 || row >= m_intercomCount || column < 0 || column >= Stages)
        return;
    const uint8_t stage = uint8_t(column), intercom = uint8_t(row);
    // The new state is the opposite of the stored one, not of the cell colour, so the row stays
    // the reference.
    const bool on = !GENLIB__Get_CascadeRow_CallMonitorInStage(r, 0, stage, intercom);
    if (on)
        GENLIB__Set_CascadeRow_CallMonitorInStage(r, 0, stage, intercom);
    else
        GENLIB__Clear_CascadeRow_CallMonitorInStage(r, 0, stage, intercom);
    // Recolours just this cell; nothing else in the tables depends on it, so a rebuild is not
    // needed.
    if (QTableWidgetItem* item = ui->tableCascadeAdvanced_ConfIntercoms->item(row, column))
        item->setBackground(on ? kOn : kOff);
    CheckParametersChanged();
}

// Works like the intercom grid, but the line picks the kind of call: 0 toggles the app call and 1
// the SIP call of the clicked stage.
void widget_door_panel_cascade_settings::on_tableCascadeAdvanced_ConfVoip_cellClicked(int row, int column)
{
    qDebug() << "widget_door_panel_cascade_settings::on_tableCascadeAdvanced_ConfVoip_cellClicked";
    unsigned char* r = currentRow();
    if (!r || row < 0 || row > 1 || column < 0 || column >= Stages)
        return;
    const uint8_t stage = uint8_t(column);
    bool on = false;
    if (row == 0) {
        on = !GENLIB__Get_CascadeRow_TzAppCallEnabled(r, 0, stage);
        on ? GENLIB__Set_CascadeRow_TzAppCallEnabled(r, 0, stage)
           : GENLIB__Clear_CascadeRow_TzAppCallEnabled(r, 0, stage);
    } else {
        on = !GENLIB__Get_CascadeRow_SipCallEnabled(r, 0, stage);
        on ? GENLIB__Set_CascadeRow_SipCallEnabled(r, 0, stage)
           : GENLIB__Clear_CascadeRow_SipCallEnabled(r, 0, stage);
    }
    if (QTableWidgetItem* item = ui->tableCascadeAdvanced_ConfVoip->item(row, column))
        item->setBackground(on ? kOn : kOff);
    CheckParametersChanged();
}

// Asks for a new time in a dialog and writes it for one stage or for all. The table has a single
// line, so the row argument is ignored.
void widget_door_panel_cascade_settings::on_tableCascadeAdvanced_ConfRingingTime_cellClicked(int, int column)
{
    if (!currentRow() || column < 0 || column >= Stages)
        return;
    const QTableWidgetItem* item = ui->tableCascadeAdvanced_ConfRingingTime->item(0, column);
    // The dialog is a child of this page and dies with it. Should that happen during exec(), the
    // QPointer becomes null and the method returns without touching its members.
    QPointer<Form_CascadeModeAdvanced__ChangeRingingTime> dialog =
        new Form_CascadeModeAdvanced__ChangeRingingTime(this);
    dialog->show();
    dialog->SetCurrentRingingTime(item ? item->text() : QString());
    dialog->exec();
    qDebug() << "EXIT LOOP";
    if (!dialog)
        return;
    // Both answers are copied out before the dialog is deleted.
    const QString chosen = dialog->chosenRingingTime();
    const bool all = dialog->forAllStages();
    delete dialog;
    // The host may have replaced or cleared the table while the dialog was open.
    unsigned char* r = currentRow();
    if (chosen.isEmpty() || !r)
        return;
    if (all)
        GENLIB__Set_CascadeRow_RingingTimes(r, 0, chosen);
    else
        GENLIB__Set_CascadeRow_RingingTime(r, 0, uint8_t(column), chosen);
    refresh();
    CheckParametersChanged();
}

// Takes the new number of intercoms, not the one to add. A standard row is rewritten so that it
// covers the new intercom with the time on display; an advanced row keeps its stages as they are.
// A flat with cascade off only gets the new count.
void widget_door_panel_cascade_settings::AddMonitor_ToThisFlat(unsigned char intercomCount)
{
    qDebug() << "widget_door_panel_cascade_settings::AddMonitor_ToThisFlat";
    if (!m_cascadeSupported && !m_advancedSupported)
        return;
    m_intercomCount = static_cast<unsigned char>(qMin<int>(intercomCount, MaxIntercoms));
    unsigned char* row = currentRow();
    const unsigned char mode = row ? GENLIB__Get_CascadeRow_Mode(row, 0) : kModeOff;
    if (mode == kModeOff)
        return;
    if (mode == kModeStandard)
        GENLIB__Set_CascadeRow_StandardMode(row, m_intercomCount, 0, comboRingingTime());
    refresh();
    CheckParametersChanged();
}

void widget_door_panel_cascade_settings::RemoveMonitor_FromThisFlat(unsigned char index)
{
    qDebug() << "widget_door_panel_cascade_settings::RemoveMonitor_FromThisFlat";
    if (m_intercomCount == 0 || index >= MaxIntercoms)
        return;
    // The count drops even if the flat has no row or its mode is off, so it keeps following the
    // flat's intercoms.
    m_intercomCount = static_cast<unsigned char>(m_intercomCount - 1);
    unsigned char* row = currentRow();
    const unsigned char mode = row ? GENLIB__Get_CascadeRow_Mode(row, 0) : kModeOff;
    if (mode == kModeStandard || mode == kModeAdvanced) {
        // A cascade is kept only for two or more intercoms: going from 2 to 1 clears the row.
        // Going from 3 to 2 rewrites a standard row for two, while an advanced row is compacted
        // around the removed index so that its stage choices survive.
        if (m_intercomCount < 2)
            GENLIB__Clear_CascadeRow(row, 0);
        else if (mode == kModeStandard)
            GENLIB__Set_CascadeRow_StandardMode(row, m_intercomCount, 0, row[52]);
        else
            GENLIB__Compact_CascadeRow(row, 0, index);
    }
    refresh();
    CheckParametersChanged();
}

// Uses the first row behind the flats in use. With 4 flats, row 4 is cleared and the count becomes
// 5; with a full table nothing changes. It neither redraws nor emits.
void widget_door_panel_cascade_settings::AddFlat()
{
    qDebug() << "widget_door_panel_cascade_settings  --------------------------------------->>  AddFlat";
    // Advanced mode does not stand without cascade support. Once both flags are false,
    // CheckParametersChanged stays silent.
    if (!m_cascadeSupported)
        m_advancedSupported = false;
    const CascadeRows t = m_edited ? m_edited() : CascadeRows();
    if (!t.rows || m_flatCount >= t.count)
        return;
    // The row may still hold old bytes, so it is cleared before it counts as a flat.
    GENLIB__Clear_CascadeRow(t.rows, m_flatCount);
    ++m_flatCount;
    show();
}

// Closes the gap left by a flat and keeps the rows in flat order. m_currentFlat is not moved here;
// CurrentFlat_Changed sets it.
void widget_door_panel_cascade_settings::RemoveFlat(uint32_t index)
{
    qDebug() << "widget_door_panel_cascade_settings  --------------------------------------->>  RemoveFlat";
    if (!m_cascadeSupported)
        m_advancedSupported = false;
    const CascadeRows t = m_edited ? m_edited() : CascadeRows();
    // The source may now return a smaller table, and the move below must not read past its end.
    m_flatCount = qMin(m_flatCount, t.count);
    if (m_flatCount == 0 || index >= m_flatCount || !t.rows)
        return;
    unsigned char* target = t.rows + size_t(index) * RowSize;
    // With 5 flats and index 1, three rows move down from 2, 3 and 4 to 1, 2 and 3. The ranges
    // overlap, hence memmove; for the last flat the length is 0.
    std::memmove(target, target + RowSize, size_t(m_flatCount - index - 1) * RowSize);
    // After the move the last row is still there twice, so the old copy is cleared.
    GENLIB__Clear_CascadeRow(t.rows, m_flatCount - 1);
    --m_flatCount;
    // Without flats there is nothing to edit; the next successful AddFlat shows the page again.
    if (m_flatCount == 0)
        hide();
}
