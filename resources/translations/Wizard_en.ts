<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ActionDeviceChooser</name>
    <message>
        <source>  (Not Found)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;NORVA DEVICE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;DEVICE NOT FOUND ON NETWORK&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESCRIPTION:  </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutenticateUserPage</name>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Installer Authentication&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please login to the Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessing Norva Cloud...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validated Credentials, loading site details...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validated credentials, site details loaded, press next to continue...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have entered an invalid username or password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Norva Cloud certificate could not be verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOADING INFO FROM TZ CLOUD ERROR </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupDeviceTable</name>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FW VERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Backup File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq System Backup Files (*.sbk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indoor Stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing .sbk file. Please wait ...      </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupLimits</name>
    <message>
        <source>settings image too large for a backup (%1 bytes, at most %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSPI image too large for a backup (%1 bytes, at most %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>flash image too large for a backup (%1 bytes, at most %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no room left in the backup file (it must stay below 4 GiB)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a device with this MAC address is already in this backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup file %1 did not read back as it was written: it was not saved, and an earlier file of that name is left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings image read is not whole: whose device it is cannot be told</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the memories read are another device&apos;s: the settings image names the MAC address %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup record of %1 holds another device&apos;s memories (its settings image names the MAC address %2): nothing was sent to the replacement device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallButtonAssignments</name>
    <message>
        <source>NO DESCRIPTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INT. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXT. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallButtonEditor</name>
    <message>
        <source>CALL MATCHING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Button:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascade:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Intercoms:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identify Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Intercoms:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANNOT ADD MORE THAN </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> DEVICES TO ONE BUTTON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a Button..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected Button </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identify Another Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTON EXT. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTON INT. 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTON INT. 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallButtonPanelDialog</name>
    <message>
        <source>To edit these settings, please disable wiegand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Users Table is empty (at least one user is required) do you want to create a new one?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CandidateLabels</name>
    <message>
        <source>  (Not Found)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Config8129CalibrationPage</name>
    <message>
        <source>Norva 8129x Audio Calibration Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...lower value = better audio calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Socket Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client Socket Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyRules</name>
    <message>
        <source>This model has no settings to copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A settings image has not the size of its model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is shorter than its header and trailer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not hold a whole number of rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is too short to hold its action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 was not read from the source device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 of the source device is damaged: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceTextInput</name>
    <message>
        <source>The devices cannot store these characters: %1. Please use other characters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DoorPanelCommonItems</name>
    <message>
        <source>VERY LOW (MAX 150  Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOW (MAX 250  Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MEDIUM (MAX 500  Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HIGH (MAX 800  Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VERY HIGH (MAX 3000 Kbps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO VOLUME</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MEDIUM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USE POT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NONE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English (COMBINED)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSave</name>
    <message>
        <source>cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: it is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: it is a link to %2, which is no file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: the file is write-protected (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: no new file can be made in the folder %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: another save is writing it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: the new file %2 was moved or replaced by another program before it was put in place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: once put in place, the new file was not found at that name (another program moved or replaced it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 can be written by other users: any of them can move or replace the files in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder of the user %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder that an ACL lets the user %1 write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder that an ACL lets the group %1 write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder that the group %1 can write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder that other users can write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2 is a link of the user %3 in %4, %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: it is a file of the user %2 in %3, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: it is a file of the user %2 with %3 names (hard links) in %4, %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2 is a link in %3, a folder of the user %4, and leads to %5 of the user %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: every name a new file could take in the folder %2 is held by a file left there by an earlier save or another program: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1 with the rights of the user %2, who started the program (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: what it holds cannot be read (%2), and it is left as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: the new file did not read back as it was written, and an earlier file of that name is left as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot remove %1: another program moved or replaced it meanwhile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: the user who started the program (%2 %3) is unknown to this system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read %1: another program moved or replaced it meanwhile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: what it holds cannot be read as settings, and it is left as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: it is longer than a settings file can be, and it is left as it was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is longer than such a file can be (%1 bytes at most)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what %1 holds cannot be read as settings (line %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: its lock file %2 is not a file of the user %3 alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: its lock file %2 cannot be opened (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FinalPage</name>
    <message>
        <source>&lt;b&gt;Ready to connect to the Norva Cloud!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By pressing &apos;Finish&apos; all the devices in this site will be linked to Norva Cloud, please don&apos;t close the program during this process</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form_CascadeModeAdvanced__ChangeRingingTime</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Calling Time (s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change For This Stage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change For All Stages</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeScreenKeypadEditor</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPECIAL_BUTTONS</source>
        <translation>SPECIAL KEYS</translation>
    </message>
    <message>
        <source>Bell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Apt. No:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLAT_ID_WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HOME SCREEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MEDIUM</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertSiteInfoPage</name>
    <message>
        <source>&lt;b&gt;Enter Site Information&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please fill both fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Name (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Country:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP Code (*):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address (*):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntercomDialogFrame</name>
    <message>
        <source>Error Reading Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLEASE, SET GATEWAY IP ADDRESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLEASE, SET DNS IP ADDRESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>This wizard will help you to link the devices of this site to the Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Site To Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeypadPanelDialog</name>
    <message>
        <source>RTSP
HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To edit these settings, please disable wiegand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Users Table is empty (at least one user is required) do you want to create a new one?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note. Some apartment numbers begin with 0, to use the coded access keep 0 pressed for 2 seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Norva Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Changes To Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Devices Global Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LUMAQ WIZARD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BETA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(OFFLINE MODE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lblVeVododConnectionStatus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATING...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Firmware Update Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICES DETECTED:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discovering Norva Devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NETWORK CARDS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore System Backup         </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Device Global Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Site Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy One Or More Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update One Or More Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Devices To Factory Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset One Or More Device To Factory Defaults         </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create System Backup      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specific Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All System (Fast)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specific Devices (Fast)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link/Relink All Devices To Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlink All Devices From Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>op1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>op2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download from Norva Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura - New version available (click here to download)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This feature is not available while in OFFLINE MODE, please disable offline mode in application preferences and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this feature is not available while in OFFLINE MODE, please disable offline mode in application preferences and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to unlink from the Norva Cloud?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to reset all devices to factory settings? (All the settings will be lost)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fw Ver.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Norva Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean Devices List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Firmware File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tgz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device will be put in firmware update mode, are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device will be put in firmware update mode, and this program will be closed, are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IP address of the PC&apos;s network card must be set to 172.20.0.1 for device firmware updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.hex)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation Backup... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please not turn off any devices or close this program!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Backup... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade device : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup file corrupted, please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while restore backup on </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> device is ongoing, please try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, but you cannot restore the backup on this/these device/s 8127 because your bootloader version is not updated. Please contact the customer service!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The procedure will be interrupted because </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is connected to Norva Cloud. Please disconnect the device/s to use this function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred during the backup restoring process on the device  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>! Please try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged file, try again or contact the customer service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred during the backup creation on 8127 devices!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Report (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device Firmware (Developer Mode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected end: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the previous bootloader session&apos;s traffic to end: %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing: waiting for the end of the device&apos;s firmware update...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected To Norva Cloud!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected From Norva Cloud!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device did not confirm its release: it may still be in bootloader mode, and then the next discovery will not find it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A device announced itself in bootloader mode during the procedure (another device, or this one after a restart): what the procedure read or wrote is not proven. Make sure no other device is being updated or restarted, then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For use this feature you must select/change the ip of network interface with: 172.20.0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices correctly updated with the new settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error has occurred while updating the device settings, please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO DOOR PANEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO INTERCOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO INTERCOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O MODULE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP INTERFACE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No devices detected, try changing the network settings in application preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID and/or IP and/or Description, please change these values, release the devices and repeat the discovery procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more devices have old firmware, please update the firmware before continuing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE NOT YET INITIALIZED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device settings cannot be changed from here while in OFFLINE MODE, please open the device property window instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncorrect Device ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device ID already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncorrect Device IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device IP already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description too long, it will be trunked (Max lenght is 31)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System restored from backup completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s recommended to remake a backup of the system since you&apos;ve replaced one device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language was not changed: %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting until no other device announces itself in bootloader mode: %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageConflictsPage</name>
    <message>
        <source>Devices found:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, choose an options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move (or keep if already connected to) all devices to this existing site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all devices from the original site/s, and create a new site for all devices (this will disconnect any app from devices)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a site to view details:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Manage Site/s&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices coming from one or more sites or not yet connected to the VeVodod founds, please choose a unique site for all devices, or create a new one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type Of Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linked to Site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Country:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site City:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Zip Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Street:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Not Connected to VeVodod)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NorvaCloudClient</name>
    <message>
        <source>Verified Credentials!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong Username Or Password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Internet Connection!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Login General Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: Upload Started!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: Operation Done!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: General Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: Timeout Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: No Internet Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: Wrong Credentials Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Client: Wrong Device Code Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate Not Verified!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NorvaFtpClient</name>
    <message>
        <source>Reading Settings..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing Settings..</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NorvaNetwork</name>
    <message>
        <source>The network card %1 cannot be used to reach the devices (UDP port %2 may be in use by another program)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID, IP and/or Description, please disable the offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are one or more uninitialized devices, please disable offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error was occurred while initialing device (can&apos;t set Device CONF IP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID, IP and/or Description, please change the IP address of your PC&apos;s network card to 172.20.0.1 and then repeat the discovery process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are one or more uninitialized devices on the system, please change the IP address of your PC&apos;s network card to 172.20.0.1 and then repeat the discovery process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are one or more devices that are in a different subnet and cannot be reached, please change the ip address of your PC&apos;s network card to 172.20.0.1 and then repeat the discovery process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading Settings..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_MODEL not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_IP not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_1 not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_2 not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_3 not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_4 not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A newer version of the &apos;Lumaq Revura&apos; is available. Please download the latest version from </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are one or more devices with an old firmware, please disable the offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID and/or IP and/or Description, please disable the offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Norva Devices Detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are one or more unitialized devices detected, initialize it? (Uninitialized devices can&apos;t be used)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Settings..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_FW_VERSION not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response to command GET_SUBMODEL not received from device </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error has occurred while reading the devices eeprom, please repeat the discovery process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error has occurred while reading the devices eeprom 2, please repeat the discovery process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR READING DEVICE EEPROM         DeviceID=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing Devices (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source device (ID %1) is not in the device list any more: nothing was copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Source Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of its files could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Source Device...

Remain about  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy of devices completed successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a device of the source&apos;s model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site settings have been found on the Norva Cloud, to maintain the correct operation please relink the device to the cloud.
Press YES for Relink Site to Norva Cloud otherwise will start the Unlink procedure (Fail this procedure may Skyvane App not working correctly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not copied to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while contacting device (ID </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Devices...

Remain about  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating Site Report..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I cannot access to file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some devices failed the procedure.&lt;br&gt;See the log file for know which devices have problems:&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Creation Completed!
 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF report could not be written to:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resetting All Devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resetting Device(s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking Devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more devices are still connected to the Norva Cloud, devices have to be disconnected before reset, continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled By The User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Internet Connection!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate Not Verified!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlinking from Norva Cloud...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An Error Occurred While Contacting the Norva Cloud Server!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resetting Device(s)... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device(s) correctly resetted to factory settings, please repeat discovery procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error was occurred while setting parameter DEVICE_DESCRIPTION %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error was occurred while setting parameter </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Reading Device FLASH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware file %1 cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is not a firmware file of this device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file name %1, firmware update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error on Device id: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Description: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error during the update procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device was chosen: nothing was updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device will be upgrade with FW Version : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device(s) completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no firmware file for this model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device(s) completed with warning!
The following device(s) was not updated: 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIRMWARE UPDATE FAILED: FAILURE ENTERING BOOT MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Uploading Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAIT...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware update has been successfully completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIRMWARE UPDATE FAILED: check if selected file is valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device/s on the network aren&apos;t available for backup. Please update all the device/s with last firmware version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not found on the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>backup file not received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>memories not read in bootloader mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Backup failed: no device could be backed up, no backup file was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error during the procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The devices present into the selected backup not corresponding with this system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE NOT FOUND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup record is not of the model of the replacement device (%1): nothing was sent to the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (ID = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR READING DEVICE EEPROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COULDN&apos;T REPLACE BECAUSE DIFFERENT HW VERSION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup record&apos;s settings image does not fit the replacement device (%1): nothing was sent to the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error, please try again..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid restore file, firmware update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site settings have been found on the Norva Cloud, to maintain the correct operation please relink the device to the cloud.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press YES for Relink Site to Norva Cloud otherwise will start the Unlink procedure (Fail this procedure may Skyvane App not working correctly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want continue to restore backup (YES) or do you want abort all (NO)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No devices available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking Norva Devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are one or more door panels with an old firmware version, please update before continuing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more devices currently have the SIP client enabled, please disable the SIP client before linking devices to the Norva Cloud or update device firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR READING FILE 1 TZ8102</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR READING FILE 1 TZ8106</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR READING FILE 2 TZ8102</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR READING FILE 2 TZ8106</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR WRITING DEVICE EEPROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR WRITING DEVICE FILE 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending Data to Norva Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Communicating with norva cloud server (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Cloud Server Response General Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Norva Cloud settings on the devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site is now linked to the Norva Cloud!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These devices of the Norva Cloud answer were not in the site report as the same model, and were left unchanged: ID </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device yet disconnected from Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device MODEL NOT FOUND!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Reading Device EEPROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORVA CLOUD CLIENT UNKNOWN ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Reading File On Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Writing File On Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Unlinked From the Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Writing Device EEPROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All devices were already disconnected from the Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices Correctly Unlinked From the Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not an IPv4 address that a device can take. No device has been initialized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not an IPv4 address. No device has been initialized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not a subnet mask. No device has been initialized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not a number from 0 to 65535. No device has been initialized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware file %1 was refused: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These devices did not confirm their release: they may still be in bootloader mode, and then the next discovery will not find them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>backup file too large for a system backup (%1 bytes, at most %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INIT ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error during device init process (Device MAC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>)  STEP: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNKNOWN DEVICE (ERROR 45099)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 66</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 65</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 68</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 67</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR DELETING (33)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR DELETING (34)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No already initialized Norva Devices detected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while retrieve value of global parameters (step 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while retrieve value of global parameters (step 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPDATING...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention please, there&apos;s a trouble. The following devices wasn&apos;t found: 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>And more... 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error (E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error (M|L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE NOT FOUND ON CHECKS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another device answered in bootloader mode in place of these devices; nothing of it was kept:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These devices were not done because a device in bootloader mode kept announcing itself:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not done: a device in bootloader mode kept announcing itself and could have answered in its place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another device answered in bootloader mode in its place (the settings image read names the MAC address %1): nothing of it was kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its backup record (MAC %1) holds another device&apos;s memories (the record&apos;s settings image names the MAC address %2): nothing was written to the device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionDialogFrame</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device settings has been modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutdoorPanelDialogFrame</name>
    <message>
        <source>PLEASE, SET GATEWAY IP ADDRESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP AND MEDIA PREVIEW FEATURE OF SIP CANNOT BE ENABLED AT SAME TIME, PLEASE DISABLE ONE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLEASE, SET DNS IP ADDRESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT CLIENT ENABLED WITH A BROKER ADDRESS OR PORT THAT IS NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Reading Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device settings has been modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelMessages</name>
    <message>
        <source>To edit this setting please update the firmware on the device to the latest version (This feature is not available with the current firmware)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device current firmware version does not support this feature, please update to the latest firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This feature is not available while in OFFLINE MODE, please disable offline mode in application preferences and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was not read from the device: its settings cannot be edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; read from the device is too short: its settings cannot be edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; read from the device is damaged (its rows are incomplete): its settings cannot be edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT TOO LONG (MAX %1 CHARACTERS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE CHARACTER &quot;%1&quot; CANNOT BE STORED ON THE DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramEntry</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Lumaq Revura is already running!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No enabled netowrk card detected, the application will be closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please run the program with amministrative privileges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICES CONFIGURATION FILE IS CORRUPTED, THE APPLICATION WILL BE CLOSED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Lumaq Revura does not start: it cannot make sure that no other copy of it runs on this PC.
%1.
Remove what is at that name, then start the program again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Per ulteriori dettagli e note legali, consulta la schermata &quot;about&quot; 


Inizializzazione..</source>
        <translation>For more details and legal notes, see the &quot;about&quot; screen 


Initialization..</translation>
    </message>
    <message>
        <source>Apt No. cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apt No. contains forbidden characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apt No. can&apos;t start with a &apos;0&apos;, please update fw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apt No. must be 1 to 6 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apt No. already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name must be at 1 to 31 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunStateNotice</name>
    <message>
        <source>every user may write it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it belongs to the user %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an ACL lets the user %1 write it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an ACL lets the group %1 write it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its group %1 may write it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program keeps its record of the devices it puts into bootloader mode in its folder %1, but the folder %2 on the way to it can be changed by another user (%3), so the program cannot trust that record. What this costs: a device left in bootloader mode by a run of the program that was killed or lost its power is not released by the next run (it stays there until its own time-out, some minutes), and the first firmware update, backup, restore or replacement of every run first waits about %4 seconds for what an earlier run may have left on its way over the network.
To avoid it, start the program with a program folder that only you or root can change, all the way down to it (for example a folder made with &quot;mkdir -m 700&quot; in your home folder, given in LUMAQ_PROGRAM_DIR).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFileNotice</name>
    <message>
        <source>%1 holds lines that cannot be read as settings, and the program never writes over such a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program does not use %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To mend it, remove what is at that name: the program then makes the file anew.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To mend it, make the file readable or delete it: the program then makes it anew with its defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To mend it, correct the file or delete it: the program then makes it anew with its defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To mend it, delete the file: the program then makes it anew with its defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meanwhile the program keeps the language it is shown in, and the language cannot be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meanwhile the program uses the settings it could read and the default of every other one, and the preferences cannot be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meanwhile the program uses the default of every setting, and the preferences cannot be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstanceGuard</name>
    <message>
        <source>%1 is a link, which is not followed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 keeps being replaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot lock %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder that other users can change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can be opened by other users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only a program started as root can hold %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoIntercomDialog</name>
    <message>
        <source>Ring Tone 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring Tone 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HEATING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COOLING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Reading Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOPIC LEN MUST BE </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wizard__LinkSiteToNorvaCloud</name>
    <message>
        <source>Link Site To Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_NorvaPDFReport</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Intercoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Services (A. Book)</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Repeater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intercoms</source>
        <translation>Intercoms (A. Book)</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Cameras (A. Book)</translation>
    </message>
    <message>
        <source>Web Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermostat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Please insert the options you want show into the installation report&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Please select the informations you want show into the installation report&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Speaker units</source>
        <translation>Door Panels (8107/8109/8101)</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcoming call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wiegand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digital call panels</source>
        <translation>Door Panels (8102/8106)</translation>
    </message>
    <message>
        <source>Apartments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skyhold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Intercoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Noise attenuation&lt;br&gt; - Keep Alive&lt;br&gt; - Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Languages&lt;br&gt; - UI Style</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_app_preferences</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEFAULT SETTINGS FOR NEW DEVICES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Description Prefix for New Door Panels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Description Prefix for New Intercoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Description Prefix for New I/O Modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default First ID for New Devices (Between 2 and 59999)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default First IP Address for New Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Subnet for New Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Gateway for New Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Primary DNS for New Devices (Can be blank)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Secondary DNS for New Devices (Can be blank)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Language for New Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NETWORK SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the program decide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>net_card_model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ip_address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(DHCP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Now Disconnected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>subnet_mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gateway IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gateway_ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To connect to the site we suggest to use a LAN </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connection instead of WiFi in order to avoid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any possible device disconnection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work in OFFLINE Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept Connections from Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To enter OFFLINE MODE please close and then reopen this program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To exit OFFLINE MODE please close and then reopen this program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preferences could not be saved to %1. Check that this file and its folder can be written, then save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preferences could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_backup_choose_on_application_startup</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Please select an action:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Specific Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All System (Fast)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Specific Devices (Fast)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Backup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_backup_system</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELECT THE PATH OF YOUR BACKUP FILE &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;AND PRESS &amp;quot;CREATE&amp;quot; BUTTON&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create System Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Backup System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save System Backup File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq System Backup Files (*.sbk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Backup completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the backup in another file?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_backup_viewer</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select (.sbk) File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;DEVICE(s) INSIDE THIS BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Backup Viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_audio_intercom</name>
    <message>
        <source>Intercom Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_intercom</name>
    <message>
        <source>Intercom Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Recall With Mic Muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UI Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIRTA SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable MIRTA Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRIVACY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RECALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INTERCOMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BINDING CODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LABEL_BINDING_CODE_LEN_ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TOPIC LEN MUST BE </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_intercom_8116</name>
    <message>
        <source>Intercom Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TZ8135 BUS SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videophone Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Recall With Mic Muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Cameras:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Intercoms:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Local:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UI Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIRTA SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable MIRTA Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRIVACY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RECALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADDRESS_BOOK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INTERCOMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEB PAGES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THERMOSTAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BINDING CODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LABEL_BINDING_CODE_LEN_ERROR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_intercom_8117</name>
    <message>
        <source>Intercom Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Recall With Mic Muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Cameras:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Intercoms:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Local:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UI Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIRTA SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable MIRTA Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRIVACY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RECALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADDRESS_BOOKS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INTERCOMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEB PAGES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THERMOSTAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BINDING CODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LABEL_BINDING_CODE_LEN_ERROR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_io_module_8127</name>
    <message>
        <source>I/O Module Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SKYHOLD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_ip_interface_8128</name>
    <message>
        <source>8128 settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8101</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>OUTGOING CALL (SELECT AN OPTION)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESS
CONTROL</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8102</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>OUTGOING CALL (SELECT AN OPTION)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>APT</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESS
CONTROL</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CODES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8106</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>OUTGOING CALL (SELECT AN OPTION)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>APT</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESS
CONTROL</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CODES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8107</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>OUTGOING CALL (SELECT AN OPTION)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESS
CONTROL</translation>
    </message>
    <message>
        <source>USERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP
HTTP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8109</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>OUTGOING CALL (SELECT AN OPTION)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>BUTTON</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESS
CONTROL</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP
HTTP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_change_global_params</name>
    <message>
        <source>Device Global Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICES GLOBAL PARAMETERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversation Max Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringing Max Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply All Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices Date And Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use This PC Date And Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Devices Time And Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices Date And Time Updated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices Global Parameters Updated!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_copy_device_setting</name>
    <message>
        <source>Copy Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;SELECT THE MODEL OF YOUR DEVICE YOU WANT TO COPY:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Select the device you want to copy&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELECT SOURCE DEVICE&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;WHAT DO YOU WANT TO COPY?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:7pt;&quot;&gt;Remember this procedure will copy the general settings as: GATEWAY IP, SUBNET, DNS...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo Cancellation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcoming Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wiegand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apartments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone Repeater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intercoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermostat Heating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermostat Cooling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;WHICH DEVICE DO YOU WANT TO COPY ON?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected x devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the video quality of:&lt;br&gt; - Lan Voip Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt; - Monitor Norva&lt;br&gt; - Wan voip client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the levels of:&lt;br&gt; - Microphone&lt;br&gt; - LoudSpeaker&lt;br&gt; - RingtoneVolume&lt;br&gt; - Max ringing time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the camera settings:&lt;br&gt; - Default camera id&lt;br&gt; - Aux camera&lt;br&gt; - Aux camera name&lt;br&gt; - Advanced camera settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Noise attenuation&lt;br&gt; - Keep Alive&lt;br&gt; - Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Home Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt; - Ring tone id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt; - Ringing max time&lt;br&gt; - Noise Att.&lt;br&gt; - Privacy Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device isn&apos;t available because has old version that not support this feature.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade the software with a version greater:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 8107/8102 than 2.1.3
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 8113 than 1.2.x
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 8114 than 1.0.x
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 8118 than 1.0.x
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 81x4 than 1.0.x
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 8117 than 1.3.x
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 8106 than 1.0.0
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - 8116 than 1.2.0
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This feature isn&apos;t available for this device! Because the target device must have the same version of the source device,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or this device isn&apos;t available because has old version that not support this feature.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have selected 0 devices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_login</name>
    <message>
        <source>NorvaCloud Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOGIN INTO NORVA CLOUD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login into Norva Cloud..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_replace_device</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select (.sbk) File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE DEVICE YOU WANT TO REPLACE FROM BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE DEVICE YOU WANT TO REPLACE :&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Select any device
 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Select only one device
 </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_report_filter</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the filter you want use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From IP to IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From ID to ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filter that you&apos;ve selected will cancel, are you sure?
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_reset_one_or_more_devices</name>
    <message>
        <source>RESET ONE OR MORE DEVICE TO FACTORY DEFAULTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the device you want to reset to factory settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to reset these devices? All settings will be lost</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_restore_one_or_more_devices</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select (.sbk) File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE DEVICE YOU WANT TO RESTORE FROM BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait ...      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FE VERS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_restore_system_backup</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE FILE OF YOUR BACKUP&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> SYSTEM FILE AND PRESS RESTORE BUTTON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File (.sbk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore System Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_update_multi_devices</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error on file(s): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Device not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz; *.hex;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Firmware Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no device to update.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>form_update_one_or_more_devices</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE MODEL YOU WANT UPDATE:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase Device(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Device Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select at least one device to update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz; *.hex;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Firmware File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_8128_calibration</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CALIBRATION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUS IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOOR ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUS OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PHONE ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLOCK ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Calling Phone Id:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Calling Door Id:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing answer from device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error calling TZ8129 device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_8128_video_quality</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO QUALITY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over LAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over WAN</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_access_codes_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACCESS CODES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADD/EDIT ACCESS CODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay To Trig:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds no rows: access codes cannot be added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please create at least one user first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Code contains forbidden characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Codes must be at least 3 digit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Code must be 3 - 6 digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Code already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW CODES!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Access Codes Table?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USER NOT FOUND</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__accept_incoming_call_close_conversation_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INCOMING CALL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONVERSATION IN PROGRESS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO ACCEPT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__call_apt_id_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLAT_ID_WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Apt. No:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__call_apt_idx_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulate button pressure:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTON EXT. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTON INT. 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUTTON INT. 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__disabled_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__enable_disable_privacy_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__reject_incoming_call_close_conversation_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INCOMING CALL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONVERSATION IN PROGRESS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO REJECT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__send_dtmf_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send DTMF:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Available Only During SIP Call)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description (optional):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__send_http_request_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username/X-Auth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request Body:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description (Optional):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GET</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PUT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__send_message_to_lumaq_logger_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Logger 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Logger 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Logger 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq Logger 4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__start_camera_recall_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Panel:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__start_camera_recall_tz8135_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Panel ID:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__start_intercom_call_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intercom:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__start_sip_call_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP ID To Call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__start_sip_direct_call_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP Direct IP To Call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP / IP:PORT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__trig_current_door_panel_relay_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of the current door panel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__trig_current_door_panel_relay_tz8135_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig the relay of the current door panel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__trig_local_relay_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of this device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__trig_remote_relay_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Relay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay name seems to be wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action__trig_remote_relay_tz8135_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay ID:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_action_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Local Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Remote Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Current Door Panel Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Camera Recall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Call To Intercom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start SIP (Voip) Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable Privacy Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send DTMF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept Call / Close Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reject Call / Close Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Apt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start SIP (Voip) Direct IP Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Camera Recall (TZ8135)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Remote Output (TZ8135)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Current Door Panel Output (TZ8135)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send HTTP Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR NO OTHER ACTIONS AVAILABLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COMMON (NORVA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THIRD PARTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This action cannot be edited: the settings read from the device are incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No devices with onboard relays available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No door stations available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No intercoms available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type a message to send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADDRESS BOOK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elements:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADD/EDIT ELEMENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Door Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Intercom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output on Norva Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP (Voip) Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP (Voip) Device (Direct IP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (Not Found)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (Output Name Changed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;NORVA DEVICE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;DEVICE NOT FOUND ON NETWORK&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESCRIPTION:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TYPE:  DOOR PANEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TYPE:  INTERCOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;OUTPUT NAME CHANGED&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT ID:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT NAME:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CURRENT OUTPUT NAME:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;RTSP CAMERA PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;SIP DEVICE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;LOCAL OUTPUT PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;WEB PAGE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete address book?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP CAMERA URL:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP CAMERA DESCRIPTION:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP CAMERA AUTHENTICATION ENABLED:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP ID:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEB PAGE URL:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEB PAGE DESCRIPTION:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEB PAGE AUTHENTICATION ENABLED:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP IP AND PORT:  </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_local_output</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All outputs already added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_norva_device_single_output</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Select A Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Select An Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Norva devices available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All outputs already added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_norva_door_panel</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Door Panels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All door panels already added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Norva door panels available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_norva_intercom</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Intercoms:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All intercoms already added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Norva intercoms available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_rtsp_camera</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_sip_device</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP ID To Call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_sip_device_direct</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP Direct IP To Call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP / IP:PORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_web_page</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_address_book__small_ui</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADD/EDIT ELEMENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elements:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_advanced_camera_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAMERA SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take care changing these values! 
(Remember to make a &apos;TEST VIDEO CALL&apos; from the monitor to check the new settings)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_advanced_network_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KEEP ALIVE SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep alive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check devices connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device to ping IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE_TO_PING_IP_WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T1 VAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T2 VAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T3 VAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast to Norva Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ping Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong Device IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take care changing these values! Changing settings to invalid values may cause communications problems</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_apartments_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CREATE APARTMENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apt. No:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APARTMENTS TABLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To edit settings, please select one apartment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apt. No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autofill From Intercoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LINKED INTERCOMS AND SIP DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Intercoms:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Intercoms:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete apartment </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intercom Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Intercoms Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot add more than %1 devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apartment ID (or Name) already exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW APARTMENTS!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add at least one intercom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Apartments Table?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No intercoms found on this site, cannot do autofill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Apartments Table will be deleted, are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Apartments Table is full, intercoms left out of the autofill: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_concierge_server_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVER SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PORT:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_device_input_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NAME:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use as &quot;Local Bell&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR INPUT, MODEL NOT FOUND</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_device_output_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NAME:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulses / Ringtone Repeater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse/s Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulses:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REMOTIZATION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate remote device output together with local output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remotize Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR 8118: NO OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Device found, cannot enable relay remotization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please save device changes before test relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_device_outputs_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Relay 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RELAY1_TIME_LABEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Pulses:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Relay 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RELAY2_TIME_LABEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Pulses:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Call After Relay Activated Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate remote device relays together with local relays:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remotize Relay 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Relay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remotize Relay 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORMAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LATCH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PULSES / R. REPEATER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Closing Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Closing Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Pulse/s Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Pulse/s Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Device found, cannot enable relay remotization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please save device changes before test relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (Not Found)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_door_panel_8107_8102_common_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXTERNAL CAMERA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Camera:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in Camera Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext. Camera Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEVELS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reassurance Tone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudspeaker:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO QUALITY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Norva Monitor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To LAN Voip Client:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To WAN Voip Client:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VOICE ANNUNCIATIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUILT-IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXTERNAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Panel Model Not Detected 0900</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Panel Model Not Detected 0901</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNKNOWN DEVICE 123456</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_door_panel_cascade_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascade Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascade Ringing Time (s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STAGES  -&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tz App:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sip Call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring. Time (s):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_door_panel_common_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEVELS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reassurance Tone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudspeaker:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO QUALITY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Norva Monitor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To LAN Voip Client:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To WAN Voip Client:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VOICE ANNUNCIATIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 1 Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay 2 Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR 5559 Model not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR 5560 Model not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_door_panel_sip_call_settings</name>
    <message>
        <source>Sip Call Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call SIP ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct IP SIP Call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requires the SIP client enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP / IP:PORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SIP ID to call can be at most 30 characters long</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_filter_id_to_id</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Filter From Id To Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: 50-205</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_filter_ip_to_ip</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Filter From Ip To Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: 192.168.1.20-192.168.1.35</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_filter_select_devices</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order by Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filter that you&apos;ve insert isn&apos;t correct, please check it
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indoor Stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O Devices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_http_server_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP SERVER SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable HTTP Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP Listen Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>__80_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Outputs Control Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Timeout (s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>url__</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>url_are_not_unique_warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 1 Trig URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 2 Trig URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 1 Read Status URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output 2 Read Status URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input 1 Read Status URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input 2 Read Status URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL MUST BE DIFFERENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL MUST START WITH &apos;/&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This output activation url is needed by outputs control page, please disable outputs control page before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outputs activation url are needed by outputs control page, please enable outputs activation url before</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_ip_interface_8128_advanced_settings</name>
    <message>
        <source>ADVANCED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP PORT:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_options_base</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS 2 WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>003</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ENABLE GATEWAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>model_name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESCRIPTION WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GATEWAY IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns_1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GATEWAY WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dns2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP USED BY ANOTHER DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>255.255.255.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE MODEL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>192.168.1.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;DEVICETYPE&gt; OPTIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>192.168.1.100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUBNET MASK:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FW VERSION:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.0.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE DESCRIPTION:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HW VERSION:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS 1 WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNS 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUBNET WARNINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Description 100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONFIRM_OR_SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTDOOR PANEL SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INTERCOM SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O MODULE SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8128 SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply All Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID USED BY ANOTHER DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESCR. CANNOT BE EMPTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESCR. USED BY ANOTHER DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP NOT VALID, INSERT A VALID ADDRESS OR KEEP BLANK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUBNET MASK NOT VALID!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Changed (Apply these settings to the device from main window)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Correctly Updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEVICE MODEL NOT FOUND    ERR 56</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember to repeat the &apos;Link to Norva Cloud&apos; process to update the site information on the cloud when you finish editing all device settings (Failure to do this may result in the Skyvane App not working correctly)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Updating Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tgz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device will be put in firmware update mode, and this program will be closed, are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IP address of the PC&apos;s network card must be set to 172.20.0.1 for device firmware updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.hex)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Firmware File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device will be put in firmware update mode, are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_rfid_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Relay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>READER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADD/EDIT TAG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay To Trig:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAG_DETECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program via intercom reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 Byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tags table of the device has no rows: tags cannot be added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USER NOT FOUND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site code too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User code too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site code contains forbidden characters!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User code contains forbidden characters!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag ID not valid!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag ID already used!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no user to assign the tag to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW TAGS!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Tags Table?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Tag ID detected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(reader of %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_ringtone_repeater_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RINGTONE REPEATER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay Activation             Relay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay Activation             Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Relay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device has no outputs onboard!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relay </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Device Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Device found, cannot enable remote ringtone repeater</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_rtsp_server_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP SERVER SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable RTSP Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP Listen Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>554</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTP Video Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable RTSP Keep Alive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP Keep Alive Timeout (s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>codec_used_by_device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Url:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stream_url</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_sip_settings_base</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1__</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable SIP Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLIENT SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP_UserID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local SIP Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5060__</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auth. Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auth Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domain:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sip.example.net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTP Audio Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5004__</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>192.168.1.250</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reg. Expiry Time (m):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTP Video Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5006__</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media Preview:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server SIP Port:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_sip_settings_codec</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO CODEC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H263 Frame Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H263+  Payload Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H264 Frame Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H264  Payload Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO CODEC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video will be disabled during calls, do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_sip_settings_dtmf</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DTMF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFC2833</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP INFO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Relay 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Relay 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Camera:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2_</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_skyhold_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Devices added on Door Panels Address Book and Services List will be available to be contacted by Skyvane App)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOOR PANELS ADDRESS BOOK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Door Panels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICES LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Select A Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Select An Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No door stations available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All door stations already added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All outputs already added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (Not Found)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address Book is full, cannot add other door stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services List is full, cannot add other outputs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_tz8130_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TZ8130 SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO MODE:    </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BALANCED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COAX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUS IN MODE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOCAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPEN DOOR:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORMAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPECIAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BUS OUT:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8136N</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_tz_cloud_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORVA CLOUD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lblNorvaCloudStatus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlink from Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Local Ports:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tz Server Listen Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tz Server IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>190.190.190.190</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9999</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICE 1 (UDP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERVICE 2 (TCP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>59000 - 59500</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Local Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qr_code_img</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qr_code_text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create QR Code PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linked to the Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Linked to the Norva Cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to unlink from the Norva Cloud?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlinking from Norva Cloud...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR Code...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save QR Code PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumaq QR Code (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The QR code sheet could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WRONG PORT(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USE DIFFERENT PORT</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_users_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USERS TABLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autofill From Apartments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADD/EDIT USER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User description already used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User description cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW USER!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All ACCESS CODES and RFID KEYS linked with this user will be deleted. Do you want to continue? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Users Table? All ACCESS CODES and RFID KEYS will also be deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Apartments Table is empty, please create at least one apartment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Users Table, Access Codes Table and RFID Keys Table will be deleted, are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Users Table is full, apartments left out of the autofill: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Users Table is full, buttons left out of the autofill: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>widget_wiegand_settings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>26 BIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>34 BIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulses Distance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trig Local Relay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NorvaFirmwareUpdater</name>
    <message>
        <source>%1 was left in bootloader mode by the program&apos;s last run: released</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The procedure was not started: the program cannot write its record of the devices it puts into bootloader mode in its folder %1 (%2). %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The procedure was not started: the program cannot name the device in its record of the devices it puts into bootloader mode (its MAC address, model or address is not known). Run a discovery, then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no space is left on its disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its disk has no room for one more file: no inode is left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its disk is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program may not write there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder stands at the record&apos;s name, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a FIFO stands at the record&apos;s name, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a link stands at the record&apos;s name, %1, and the program never writes through it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>something that is not a file stands at the record&apos;s name, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another user&apos;s file stands at the record&apos;s name, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file at the record&apos;s name, %1, has more than one name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the record %1 is immutable or append-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the write failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make room there, then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove files from that disk, then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the program write in that folder, then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove it, then repeat the procedure: the program makes its record anew.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear that flag (chattr -i -a), then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mend that, then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The devices that the program&apos;s last run may have left in bootloader mode were not released: the UDP port %1 of the network card %2 cannot be bound (%3). The program will release them at its next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The devices that the program&apos;s last run may have left in bootloader mode could not all be released: a device kept answering or announcing itself. The program will try again at its next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A device in bootloader mode was released (the program&apos;s last run may have left it there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 devices in bootloader mode were released (the program&apos;s last run may have left them there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another device answered in bootloader mode in place of %1: nothing more was written and nothing that was read is kept. Make sure no other device is in bootloader mode, then repeat the procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The procedure was not told which device it is for: it cannot prove whose memory it would reach, so it read and wrote nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup record holds the settings of another device (MAC %1), not of %2: nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
