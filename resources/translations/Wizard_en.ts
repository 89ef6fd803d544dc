<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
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
        <source>This function is not available yet in this version of Lumaq Revura.</source>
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
        <source>This function is not available yet in this version of Lumaq Revura.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Reading Device FLASH</source>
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
        <source>No devices available</source>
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
    <name>QObject</name>
    <message>
        <source>Per ulteriori dettagli e note legali, consulta la schermata &quot;about&quot; 


Inizializzazione..</source>
        <translation>For more details and legal notes, see the &quot;about&quot; screen 


Initialization..</translation>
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
</TS>
