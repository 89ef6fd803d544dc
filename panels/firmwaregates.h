#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

// Model, firmware version and sub-model of a device, as its settings image header gives them.
struct DeviceFirmware
{
    uint16_t modelId = 0;
    uint8_t major = 0;
    uint8_t minor = 0;
    uint8_t patch = 0;
    uint8_t subModel = 0;

    static DeviceFirmware ofImage(const unsigned char* image, uint32_t size);
    // Through GENLIB__FirmwareVersionAtLeast; without comparePatch only major.minor count.
    bool atLeast(uint8_t requiredMajor, uint8_t requiredMinor, uint8_t requiredPatch, bool comparePatch) const;
};

// One way a feature can be present: on `modelId` (0: any model) from firmware
// major.minor(.patch) on, and, when given, only for sub-model bytes subModelFrom..subModelTo.
struct FirmwareRule
{
    uint16_t modelId = 0;
    uint8_t major = 0;
    uint8_t minor = 0;
    uint8_t patch = 0;
    bool comparePatch = false;
    int subModelFrom = -1; // -1: any sub-model
    int subModelTo = -1;

    bool holdsFor(const DeviceFirmware& firmware) const;
};

// A feature of a panel: open when any of its rules holds (a gate without rules is always open).
// While closed, its controls are locked. `refusal` is the text of the box a press on a locked
// control shows; empty means PanelMessages::firmwareLockedText().
struct FirmwareGate
{
    int feature = 0;
    std::vector<FirmwareRule> rules;
    std::vector<QWidget*> controls;
    QString refusal;
};

// Firmware gates as data: a panel builds its table once (after its form) and evaluates it at every
// load. A locked control keeps showing what the panel put there but cannot be changed: a mouse
// press shows the refusal box and is swallowed; keys, wheel, shortcuts, context menus and drops
// are swallowed silently; it takes no focus. The panel's own setEnabled() calls are left alone, so
// enabling a control for another reason never unlocks it.
//
//   enum Feature { Noise, VoiceLanguage };
//   m_gates = new FirmwareGates(this, {
//       {Noise, {{16, 1, 2, 0, true}, {18, 1, 2, 0, true}}, {ui->chkEnableNoiseAttenuation}},
//       {VoiceLanguage, {{16, 2, 3, 0, false}, {18, 2, 3, 0, false}}, {ui->cmbVoiceAnnunciationsLanguage}}});
//   m_gates->evaluate(workingImage, imageSize);          // in SetWidgetParameters
//   if (m_gates->isOpen(Noise)) view.Set_Noise(...);     // read, write and compare only when open
class FirmwareGates : public QObject
{
    Q_OBJECT

public:
    FirmwareGates(QWidget* page, std::vector<FirmwareGate> table);
    ~FirmwareGates() override;

    void evaluate(const DeviceFirmware& firmware);
    void evaluate(const unsigned char* image, uint32_t size);
    // Opens or closes one feature whatever its rules say, for a gate decided by the host (a
    // section the host knows the firmware lacks, a SIP client switched off); locks follow at once.
    // The next evaluate() decides from the rules again.
    void setOpen(int feature, bool open);
    // For capabilities the host decides (a dialog passes them as flags): each feature is open or
    // locked as given, rules aside; a feature not named is open.
    void setOpenFeatures(const QHash<int, bool>& open);

    const DeviceFirmware& firmware() const { return m_firmware; }
    // False for a feature that is not in the table or not evaluated yet.
    bool isOpen(int feature) const;
    bool isLocked(const QWidget* control) const;
    // The box of a refused choice (an item or mode the firmware lacks), parented to the page.
    void refuseChoice() const;

signals:
    // A press on a locked control was refused (after its box).
    void refused(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLocks();
    void applyLocks(const QHash<QWidget*, QString>& toLock);
    void lock(QWidget* control, const QString& refusal);
    void unlock(QWidget* control);
    QWidget* lockedControlOf(QObject* watched) const;

    struct Watched
    {
        QPointer<QWidget> widget;
        Qt::FocusPolicy focusPolicy;
    };
    struct Lock
    {
        QString refusal;
        std::vector<Watched> watched; // the control and its descendants
    };

    QWidget* m_page;
    std::vector<FirmwareGate> m_table;
    DeviceFirmware m_firmware;
    QHash<int, bool> m_open;
    QHash<QWidget*, Lock> m_locks;
    QHash<QObject*, QWidget*> m_watchedToControl;
};
