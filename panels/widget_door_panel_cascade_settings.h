#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace Ui {
class widget_door_panel_cascade_settings;
}

// The rows of a cascade table (68 bytes each) as the host holds them at the moment of use.
struct CascadeRows
{
    unsigned char* rows = nullptr;
    uint32_t count = 0;
};
// Asked at every use, so the panel keeps no pointer into a file table or image the host may
// replace. A host whose table never moves can hand a fixed one with CascadeRowsSource fixed().
using CascadeRowsSource = std::function<CascadeRows()>;

// Cascade (ringing stages) of one flat or call button at a time: off, Standard (one intercom per
// stage, one ringing time) or Advanced (a grid of stages and intercoms, app and SIP call flags and
// a ringing time per stage). The host owns the table and the list of each flat's intercoms; the
// panel edits the current flat's row in place and reports MemorySection__CascadeParametersChanged.
// Every index is checked against the table: no row past its end, at most 16 intercoms and stages,
// no count below zero.
class widget_door_panel_cascade_settings : public QWidget
{
    Q_OBJECT

public:
    static constexpr uint32_t RowSize = 68;
    static constexpr int Stages = 16;
    static constexpr int MaxIntercoms = 16;

    static CascadeRowsSource fixed(unsigned char* rows, uint32_t count);

    explicit widget_door_panel_cascade_settings(QWidget* parent = nullptr);
    ~widget_door_panel_cascade_settings() override;

    void SetWidgetParameters(uint32_t currentFlat, unsigned char intercomCount, uint32_t flatCount,
                             CascadeRowsSource edited, CascadeRowsSource device, bool cascadeSupported,
                             bool advancedSupported);
    void CurrentFlat_Changed(uint32_t flat, unsigned char intercomCount);
    void AddFlat();
    void RemoveFlat(uint32_t index);
    void AddMonitor_ToThisFlat(unsigned char intercomCount);
    void RemoveMonitor_FromThisFlat(unsigned char index);
    void UpdateWidget();

    uint32_t currentFlat() const { return m_currentFlat; }
    unsigned char intercomCount() const { return m_intercomCount; }
    uint32_t flatCount() const { return m_flatCount; }

signals:
    void MemorySection__CascadeParametersChanged(bool changed, bool valid);

public slots:
    void OnComboBoxParameter_CurrentIndexChanged(int);
    void on_tableCascadeAdvanced_ConfRingingTime_cellClicked(int row, int column);
    void on_tableCascadeAdvanced_ConfVoip_cellClicked(int row, int column);
    void on_tableCascadeAdvanced_ConfIntercoms_cellClicked(int row, int column);

private:
    // The edited table's row of the current flat; nullptr when it lies outside the table.
    unsigned char* currentRow() const;
    unsigned char comboRingingTime() const;
    void refresh();
    void rebuildTables();
    void CheckParametersChanged();

    Ui::widget_door_panel_cascade_settings* ui;
    CascadeRowsSource m_edited;
    CascadeRowsSource m_device;
    uint32_t m_currentFlat = 0;
    unsigned char m_intercomCount = 0;
    uint32_t m_flatCount = 0;
    bool m_cascadeSupported = false;
    bool m_advancedSupported = false;
};
