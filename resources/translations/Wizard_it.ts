<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>CopyRules</name>
    <message>
        <source>This model has no settings to copy.</source>
        <translation>Questo modello non ha impostazioni da copiare.</translation>
    </message>
    <message>
        <source>A settings image has not the size of its model.</source>
        <translation>Una memoria impostazioni non ha la dimensione del suo modello.</translation>
    </message>
    <message>
        <source>it is shorter than its header and trailer.</source>
        <translation>è più corto della sua intestazione e della sua chiusura.</translation>
    </message>
    <message>
        <source>it does not hold a whole number of rows.</source>
        <translation>non contiene un numero intero di righe.</translation>
    </message>
    <message>
        <source>it is too short to hold its action.</source>
        <translation>è troppo corto per contenere la sua azione.</translation>
    </message>
    <message>
        <source>The file %1 was not read from the source device.</source>
        <translation>Il file %1 non è stato letto dal dispositivo sorgente.</translation>
    </message>
    <message>
        <source>The file %1 of the source device is damaged: %2</source>
        <translation>Il file %1 del dispositivo sorgente è danneggiato: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>Detect Norva Devices</source>
        <translation>Rileva dispositivi Norva</translation>
    </message>
    <message>
        <source>Apply Changes To Devices</source>
        <translation>Applica modifiche ai dispositivi</translation>
    </message>
    <message>
        <source>Edit Devices Global Parameters</source>
        <translation>Modifica parametri globali dei dispositivi</translation>
    </message>
    <message>
        <source>LUMAQ WIZARD</source>
        <translation>LUMAQ WIZARD</translation>
    </message>
    <message>
        <source>BETA</source>
        <translation>BETA</translation>
    </message>
    <message>
        <source>(OFFLINE MODE)</source>
        <translation>(MODALITÀ OFFLINE)</translation>
    </message>
    <message>
        <source>lblVeVododConnectionStatus</source>
        <translation>lblVeVododConnectionStatus</translation>
    </message>
    <message>
        <source>UPDATING...</source>
        <translation>AGGIORNAMENTO IN CORSO...</translation>
    </message>
    <message>
        <source>* Firmware Update Available</source>
        <translation>* Aggiornamento firmware disponibile</translation>
    </message>
    <message>
        <source>DEVICES DETECTED:</source>
        <translation>DISPOSITIVI RILEVATI:</translation>
    </message>
    <message>
        <source>Discovering Norva Devices...</source>
        <translation>Ricerca dei dispositivi Norva in corso...</translation>
    </message>
    <message>
        <source>NETWORK CARDS:</source>
        <translation>SCHEDE DI RETE:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>Cambia lingua</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Restore System Backup         </source>
        <translation>Ripristina backup di sistema         </translation>
    </message>
    <message>
        <source>Norva Cloud</source>
        <translation>Norva Cloud</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Edit Device Global Parameters</source>
        <translation>Modifica parametri globali dei dispositivi</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>Create Site Report</source>
        <translation>Crea report dell&apos;impianto</translation>
    </message>
    <message>
        <source>Copy One Or More Device</source>
        <translation>Copia uno o più dispositivi</translation>
    </message>
    <message>
        <source>Update One Or More Devices</source>
        <translation>Aggiorna uno o più dispositivi</translation>
    </message>
    <message>
        <source>Reset All Devices To Factory Settings</source>
        <translation>Ripristina tutti i dispositivi alle impostazioni di fabbrica</translation>
    </message>
    <message>
        <source>Reset One Or More Device To Factory Defaults         </source>
        <translation>Ripristina uno o più dispositivi alle impostazioni di fabbrica         </translation>
    </message>
    <message>
        <source>Create System Backup      </source>
        <translation>Crea backup di sistema      </translation>
    </message>
    <message>
        <source>All System</source>
        <translation>Intero sistema</translation>
    </message>
    <message>
        <source>Specific Devices</source>
        <translation>Dispositivi specifici</translation>
    </message>
    <message>
        <source>All System (Fast)</source>
        <translation>Intero sistema (rapido)</translation>
    </message>
    <message>
        <source>Specific Devices (Fast)</source>
        <translation>Dispositivi specifici (rapido)</translation>
    </message>
    <message>
        <source>Replace Device</source>
        <translation>Sostituisci dispositivo</translation>
    </message>
    <message>
        <source>Backup Viewer</source>
        <translation>Visualizzatore backup</translation>
    </message>
    <message>
        <source>Login Norva Cloud</source>
        <translation>Accedi a Norva Cloud</translation>
    </message>
    <message>
        <source>Link/Relink All Devices To Norva Cloud</source>
        <translation>Collega/ricollega tutti i dispositivi a Norva Cloud</translation>
    </message>
    <message>
        <source>Unlink All Devices From Norva Cloud</source>
        <translation>Scollega tutti i dispositivi da Norva Cloud</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>op1</source>
        <translation>op1</translation>
    </message>
    <message>
        <source>op2</source>
        <translation>op2</translation>
    </message>
    <message>
        <source>Update Device Firmware</source>
        <translation>Aggiorna firmware del dispositivo</translation>
    </message>
    <message>
        <source>Download from Norva Service</source>
        <translation>Scarica dal servizio Norva</translation>
    </message>
    <message>
        <source>Lumaq Revura - New version available (click here to download)</source>
        <translation>Lumaq Revura - Nuova versione disponibile (clicca qui per scaricarla)</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>This function is not available yet in this version of Lumaq Revura.</source>
        <translation>Questa funzione non è ancora disponibile in questa versione di Lumaq Revura.</translation>
    </message>
    <message>
        <source>This feature is not available while in OFFLINE MODE, please disable offline mode in application preferences and try again</source>
        <translation>Questa funzione non è disponibile in MODALITÀ OFFLINE: disattivare la modalità offline nelle preferenze del programma e riprovare</translation>
    </message>
    <message>
        <source>this feature is not available while in OFFLINE MODE, please disable offline mode in application preferences and try again</source>
        <translation>questa funzione non è disponibile in MODALITÀ OFFLINE: disattivare la modalità offline nelle preferenze del programma e riprovare</translation>
    </message>
    <message>
        <source>Detecting...</source>
        <translation>Rilevamento...</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink from the Norva Cloud?</source>
        <translation>Scollegare davvero l&apos;impianto da Norva Cloud?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Are you sure to reset all devices to factory settings? (All the settings will be lost)</source>
        <translation>Ripristinare davvero tutti i dispositivi alle impostazioni di fabbrica? (Tutte le impostazioni andranno perse)</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Fw Ver.</source>
        <translation>Ver. Fw</translation>
    </message>
    <message>
        <source>Release Norva Devices</source>
        <translation>Rilascia dispositivi Norva</translation>
    </message>
    <message>
        <source>Clean Devices List</source>
        <translation>Svuota elenco dispositivi</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Edit Properties</source>
        <translation>Modifica proprietà</translation>
    </message>
    <message>
        <source>Open Firmware File</source>
        <translation>Apri file firmware</translation>
    </message>
    <message>
        <source>Norva Update Files (*.tgz)</source>
        <translation>File di aggiornamento Norva (*.tgz)</translation>
    </message>
    <message>
        <source>The device will be put in firmware update mode, are you sure to continue?</source>
        <translation>Il dispositivo verrà messo in modalità aggiornamento firmware, continuare?</translation>
    </message>
    <message>
        <source>The device will be put in firmware update mode, and this program will be closed, are you sure to continue?</source>
        <translation>Il dispositivo verrà messo in modalità aggiornamento firmware e questo programma verrà chiuso, continuare?</translation>
    </message>
    <message>
        <source>The IP address of the PC&apos;s network card must be set to 172.20.0.1 for device firmware updates</source>
        <translation>Per aggiornare il firmware dei dispositivi l&apos;indirizzo IP della scheda di rete del PC deve essere 172.20.0.1</translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.hex)</source>
        <translation>File di aggiornamento Norva (*.tzfw; *.hex)</translation>
    </message>
    <message>
        <source>Creation Backup... </source>
        <translation>Creazione backup... </translation>
    </message>
    <message>
        <source>Device : </source>
        <translation>Dispositivo : </translation>
    </message>
    <message>
        <source>Please not turn off any devices or close this program!</source>
        <translation>Non spegnere alcun dispositivo e non chiudere questo programma!</translation>
    </message>
    <message>
        <source>Restore Backup... </source>
        <translation>Ripristino backup... </translation>
    </message>
    <message>
        <source>Upgrade device : </source>
        <translation>Aggiornamento dispositivo : </translation>
    </message>
    <message>
        <source>Backup file corrupted, please try again.</source>
        <translation>File di backup danneggiato, riprovare.</translation>
    </message>
    <message>
        <source>An error occurred while restore backup on </source>
        <translation>Errore durante il ripristino del backup su </translation>
    </message>
    <message>
        <source> device is ongoing, please try again!</source>
        <translation> operazione in corso sul dispositivo, riprovare!</translation>
    </message>
    <message>
        <source>Sorry, but you cannot restore the backup on this/these device/s 8127 because your bootloader version is not updated. Please contact the customer service!</source>
        <translation>Spiacenti, non è possibile ripristinare il backup su questo/i dispositivo/i 8127 perché la versione del bootloader non è aggiornata. Contattare l&apos;assistenza clienti!</translation>
    </message>
    <message>
        <source>The procedure will be interrupted because </source>
        <translation>La procedura verrà interrotta perché </translation>
    </message>
    <message>
        <source> is connected to Norva Cloud. Please disconnect the device/s to use this function.</source>
        <translation> è collegato a Norva Cloud. Scollegare il/i dispositivo/i per usare questa funzione.</translation>
    </message>
    <message>
        <source>An error occurred during the backup restoring process on the device  </source>
        <translation>Si è verificato un errore durante il ripristino del backup sul dispositivo  </translation>
    </message>
    <message>
        <source>! Please try again!</source>
        <translation>! Riprovare!</translation>
    </message>
    <message>
        <source>Damaged file, try again or contact the customer service.</source>
        <translation>File danneggiato, riprovare o contattare l&apos;assistenza clienti.</translation>
    </message>
    <message>
        <source>An error occurred during the backup creation on 8127 devices!</source>
        <translation>Si è verificato un errore durante la creazione del backup sui dispositivi 8127!</translation>
    </message>
</context>
<context>
    <name>NorvaCloudClient</name>
    <message>
        <source>Verified Credentials!</source>
        <translation>Credenziali verificate!</translation>
    </message>
    <message>
        <source>Wrong Username Or Password!</source>
        <translation>Nome utente o password errati!</translation>
    </message>
    <message>
        <source>No Internet Connection!</source>
        <translation>Nessuna connessione a Internet!</translation>
    </message>
    <message>
        <source>Norva Cloud Login General Error!</source>
        <translation>Errore generico di accesso a Norva Cloud!</translation>
    </message>
    <message>
        <source>Norva Cloud Client: Idle</source>
        <translation>Client Norva Cloud: inattivo</translation>
    </message>
    <message>
        <source>Norva Cloud Client: Upload Started!</source>
        <translation>Client Norva Cloud: caricamento avviato!</translation>
    </message>
    <message>
        <source>Norva Cloud Client: Operation Done!</source>
        <translation>Client Norva Cloud: operazione completata!</translation>
    </message>
    <message>
        <source>Norva Cloud Client: General Error</source>
        <translation>Client Norva Cloud: errore generico</translation>
    </message>
    <message>
        <source>Norva Cloud Client: Timeout Error</source>
        <translation>Client Norva Cloud: tempo scaduto</translation>
    </message>
    <message>
        <source>Norva Cloud Client: No Internet Error</source>
        <translation>Client Norva Cloud: nessuna connessione a Internet</translation>
    </message>
    <message>
        <source>Norva Cloud Client: Wrong Credentials Error</source>
        <translation>Client Norva Cloud: credenziali errate</translation>
    </message>
    <message>
        <source>Norva Cloud Client: Wrong Device Code Error</source>
        <translation>Client Norva Cloud: codice dispositivo errato</translation>
    </message>
</context>
<context>
    <name>NorvaFtpClient</name>
    <message>
        <source>Reading Settings..</source>
        <translation>Lettura impostazioni..</translation>
    </message>
    <message>
        <source>Writing Settings..</source>
        <translation>Scrittura impostazioni..</translation>
    </message>
</context>
<context>
    <name>NorvaNetwork</name>
    <message>
        <source>The network card %1 cannot be used to reach the devices (UDP port %2 may be in use by another program)</source>
        <translation>La scheda di rete %1 non può essere usata per raggiungere i dispositivi (la porta UDP %2 potrebbe essere usata da un altro programma)</translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID, IP and/or Description, please disable the offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation>Ci sono due o più dispositivi con lo stesso ID, IP e/o descrizione: disattivare la modalità offline nelle preferenze del programma, chiudere il programma e riaprire Lumaq Revura</translation>
    </message>
    <message>
        <source>There are one or more uninitialized devices, please disable offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation>Ci sono uno o più dispositivi non inizializzati: disattivare la modalità offline nelle preferenze del programma, chiudere il programma e riaprire Lumaq Revura</translation>
    </message>
    <message>
        <source>An error was occurred while initialing device (can&apos;t set Device CONF IP)</source>
        <translation>Si è verificato un errore durante l&apos;inizializzazione del dispositivo (impossibile impostare l&apos;IP di configurazione)</translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID, IP and/or Description, please change the IP address of your PC&apos;s network card to 172.20.0.1 and then repeat the discovery process</source>
        <translation>Ci sono due o più dispositivi con lo stesso ID, IP e/o descrizione: impostare a 172.20.0.1 l&apos;indirizzo IP della scheda di rete del PC e ripetere la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>There are one or more uninitialized devices on the system, please change the IP address of your PC&apos;s network card to 172.20.0.1 and then repeat the discovery process</source>
        <translation>Ci sono uno o più dispositivi non inizializzati nell&apos;impianto: impostare a 172.20.0.1 l&apos;indirizzo IP della scheda di rete del PC e ripetere la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>There are one or more devices that are in a different subnet and cannot be reached, please change the ip address of your PC&apos;s network card to 172.20.0.1 and then repeat the discovery process</source>
        <translation>Ci sono uno o più dispositivi in una sottorete diversa che non possono essere raggiunti: impostare a 172.20.0.1 l&apos;indirizzo IP della scheda di rete del PC e ripetere la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>Reading Settings..</source>
        <translation>Lettura impostazioni..</translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_MODEL not received from device </source>
        <translation>Risposta al comando GET_DEVICE_MODEL non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_IP not received from device </source>
        <translation>Risposta al comando GET_DEVICE_IP non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_1 not received from device </source>
        <translation>Risposta al comando GET_DEVICE_DESCRIPTION_1 non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_2 not received from device </source>
        <translation>Risposta al comando GET_DEVICE_DESCRIPTION_2 non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_3 not received from device </source>
        <translation>Risposta al comando GET_DEVICE_DESCRIPTION_3 non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>Response to command GET_DEVICE_DESCRIPTION_4 not received from device </source>
        <translation>Risposta al comando GET_DEVICE_DESCRIPTION_4 non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>A newer version of the &apos;Lumaq Revura&apos; is available. Please download the latest version from </source>
        <translation>È disponibile una versione più recente di &apos;Lumaq Revura&apos;. Scaricare l&apos;ultima versione da </translation>
    </message>
    <message>
        <source>There are one or more devices with an old firmware, please disable the offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation>Ci sono uno o più dispositivi con un firmware obsoleto: disattivare la modalità offline nelle preferenze del programma, chiudere il programma e riaprire Lumaq Revura</translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID and/or IP and/or Description, please disable the offline mode in application preferences, close the program and then reopen the Lumaq Revura</source>
        <translation>Ci sono due o più dispositivi con lo stesso ID e/o IP e/o descrizione: disattivare la modalità offline nelle preferenze del programma, chiudere il programma e riaprire Lumaq Revura</translation>
    </message>
    <message>
        <source>New Norva Devices Detected</source>
        <translation>Rilevati nuovi dispositivi Norva</translation>
    </message>
    <message>
        <source>There are one or more unitialized devices detected, initialize it? (Uninitialized devices can&apos;t be used)</source>
        <translation>Sono stati rilevati uno o più dispositivi non inizializzati, inizializzarli? (I dispositivi non inizializzati non possono essere usati)</translation>
    </message>
    <message>
        <source>Saving Settings..</source>
        <translation>Salvataggio impostazioni..</translation>
    </message>
    <message>
        <source>Response to command GET_FW_VERSION not received from device </source>
        <translation>Risposta al comando GET_FW_VERSION non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>Response to command GET_SUBMODEL not received from device </source>
        <translation>Risposta al comando GET_SUBMODEL non ricevuta dal dispositivo </translation>
    </message>
    <message>
        <source>An error has occurred while reading the devices eeprom, please repeat the discovery process</source>
        <translation>Si è verificato un errore durante la lettura della eeprom dei dispositivi, ripetere la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>An error has occurred while reading the devices eeprom 2, please repeat the discovery process</source>
        <translation>Si è verificato un errore durante la lettura della eeprom dei dispositivi (2), ripetere la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>ERROR READING DEVICE EEPROM         DeviceID=</source>
        <translation>ERRORE DI LETTURA EEPROM DEL DISPOSITIVO         DeviceID=</translation>
    </message>
    <message>
        <source>Initializing Devices (</source>
        <translation>Inizializzazione dispositivi (</translation>
    </message>
    <message>
        <source> of </source>
        <translation> di </translation>
    </message>
    <message>
        <source>The source device (ID %1) is not in the device list any more: nothing was copied.</source>
        <translation>Il dispositivo sorgente (ID %1) non è più nell&apos;elenco dei dispositivi: non è stato copiato nulla.</translation>
    </message>
    <message>
        <source>Read Source Device...</source>
        <translation>Lettura dispositivo sorgente...</translation>
    </message>
    <message>
        <source>The list of its files could not be read.</source>
        <translation>Non è stato possibile leggere l&apos;elenco dei suoi file.</translation>
    </message>
    <message>
        <source>Read Source Device...

Remain about  </source>
        <translation>Lettura dispositivo sorgente...

Mancano circa  </translation>
    </message>
    <message>
        <source> second</source>
        <translation> secondi</translation>
    </message>
    <message>
        <source>Copy of devices completed successfully</source>
        <translation>Copia dei dispositivi completata con successo</translation>
    </message>
    <message>
        <source>Copy Devices...</source>
        <translation>Copia dispositivi...</translation>
    </message>
    <message>
        <source>It is not a device of the source&apos;s model.</source>
        <translation>Non è un dispositivo del modello della sorgente.</translation>
    </message>
    <message>
        <source>Site settings have been found on the Norva Cloud, to maintain the correct operation please relink the device to the cloud.
Press YES for Relink Site to Norva Cloud otherwise will start the Unlink procedure (Fail this procedure may Skyvane App not working correctly)</source>
        <translation>Sono state trovate impostazioni dell&apos;impianto sul Norva Cloud: per mantenere il corretto funzionamento ricollegare i dispositivi al cloud.
Premere SÌ per ricollegare l&apos;impianto al Norva Cloud, altrimenti partirà la procedura di scollegamento (se questa procedura fallisce l&apos;app Skyvane potrebbe non funzionare correttamente)</translation>
    </message>
    <message>
        <source>Please wait..</source>
        <translation>Attendere..</translation>
    </message>
    <message>
        <source>Copied to: </source>
        <translation>Copiato su: </translation>
    </message>
    <message>
        <source>Not copied to: </source>
        <translation>Non copiato su: </translation>
    </message>
    <message>
        <source>Error while contacting device (ID </source>
        <translation>Errore durante la comunicazione con il dispositivo (ID </translation>
    </message>
    <message>
        <source>Copy Devices...

Remain about  </source>
        <translation>Copia dispositivi...

Mancano circa  </translation>
    </message>
    <message>
        <source> seconds</source>
        <translation> secondi</translation>
    </message>
    <message>
        <source>Resetting All Devices...</source>
        <translation>Ripristino di tutti i dispositivi...</translation>
    </message>
    <message>
        <source>Resetting Device(s)...</source>
        <translation>Ripristino dispositivi...</translation>
    </message>
    <message>
        <source>Checking Devices...</source>
        <translation>Verifica dispositivi...</translation>
    </message>
    <message>
        <source>One or more devices are still connected to the Norva Cloud, devices have to be disconnected before reset, continue?</source>
        <translation>Uno o più dispositivi sono ancora collegati a Norva Cloud e devono essere scollegati prima del ripristino, continuare?</translation>
    </message>
    <message>
        <source>Cancelled By The User</source>
        <translation>Annullato dall&apos;utente</translation>
    </message>
    <message>
        <source>No Internet Connection!</source>
        <translation>Nessuna connessione a Internet!</translation>
    </message>
    <message>
        <source>Unlinking from Norva Cloud...</source>
        <translation>Scollegamento da Norva Cloud...</translation>
    </message>
    <message>
        <source>An Error Occurred While Contacting the Norva Cloud Server!</source>
        <translation>Si è verificato un errore durante la comunicazione con il server Norva Cloud!</translation>
    </message>
    <message>
        <source>Resetting Device(s)... </source>
        <translation>Ripristino dispositivi... </translation>
    </message>
    <message>
        <source>Device(s) correctly resetted to factory settings, please repeat discovery procedure</source>
        <translation>Dispositivi ripristinati correttamente alle impostazioni di fabbrica, ripetere la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>An error was occurred while setting parameter DEVICE_DESCRIPTION %1</source>
        <translation>Si è verificato un errore durante l&apos;impostazione del parametro DEVICE_DESCRIPTION %1</translation>
    </message>
    <message>
        <source>An error was occurred while setting parameter </source>
        <translation>Si è verificato un errore durante l&apos;impostazione del parametro </translation>
    </message>
    <message>
        <source>This function is not available yet in this version of Lumaq Revura.</source>
        <translation>Questa funzione non è ancora disponibile in questa versione di Lumaq Revura.</translation>
    </message>
    <message>
        <source>Error Reading Device FLASH</source>
        <translation>Errore nella lettura della FLASH del dispositivo</translation>
    </message>
    <message>
        <source>Device yet disconnected from Norva Cloud</source>
        <translation>Dispositivo già scollegato dal Norva Cloud</translation>
    </message>
    <message>
        <source>Device MODEL NOT FOUND!!</source>
        <translation>MODELLO del dispositivo NON TROVATO!!</translation>
    </message>
    <message>
        <source>Error Reading Device EEPROM</source>
        <translation>Errore nella lettura della EEPROM del dispositivo</translation>
    </message>
    <message>
        <source>NORVA CLOUD CLIENT UNKNOWN ERROR</source>
        <translation>ERRORE SCONOSCIUTO DEL CLIENT NORVA CLOUD</translation>
    </message>
    <message>
        <source>Error Reading File On Device</source>
        <translation>Errore nella lettura del file sul dispositivo</translation>
    </message>
    <message>
        <source>Error Writing File On Device</source>
        <translation>Errore nella scrittura del file sul dispositivo</translation>
    </message>
    <message>
        <source>Device Unlinked From the Norva Cloud</source>
        <translation>Dispositivo scollegato dal Norva Cloud</translation>
    </message>
    <message>
        <source>Error Writing Device EEPROM</source>
        <translation>Errore nella scrittura della EEPROM del dispositivo</translation>
    </message>
    <message>
        <source>No devices available</source>
        <translation>Nessun dispositivo disponibile</translation>
    </message>
    <message>
        <source>All devices were already disconnected from the Norva Cloud</source>
        <translation>Tutti i dispositivi erano già scollegati dal Norva Cloud</translation>
    </message>
    <message>
        <source>Devices Correctly Unlinked From the Norva Cloud</source>
        <translation>Dispositivi scollegati correttamente dal Norva Cloud</translation>
    </message>
</context>
<context>
    <name>PanelMessages</name>
    <message>
        <source>To edit this setting please update the firmware on the device to the latest version (This feature is not available with the current firmware)</source>
        <translation>Per modificare questa impostazione aggiornare il firmware del dispositivo all&apos;ultima versione (Questa funzione non è disponibile con il firmware attuale)</translation>
    </message>
    <message>
        <source>The device current firmware version does not support this feature, please update to the latest firmware</source>
        <translation>La versione firmware attuale del dispositivo non supporta questa funzione, aggiornare all&apos;ultimo firmware</translation>
    </message>
    <message>
        <source>This feature is not available while in OFFLINE MODE, please disable offline mode in application preferences and try again</source>
        <translation>Questa funzione non è disponibile in MODALITÀ OFFLINE: disattivare la modalità offline nelle preferenze del programma e riprovare</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was not read from the device: its settings cannot be edited</source>
        <translation>Il file &quot;%1&quot; non è stato letto dal dispositivo: le sue impostazioni non possono essere modificate</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; read from the device is too short: its settings cannot be edited</source>
        <translation>Il file &quot;%1&quot; letto dal dispositivo è troppo corto: le sue impostazioni non possono essere modificate</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; read from the device is damaged (its rows are incomplete): its settings cannot be edited</source>
        <translation>Il file &quot;%1&quot; letto dal dispositivo è danneggiato (le sue righe sono incomplete): le sue impostazioni non possono essere modificate</translation>
    </message>
    <message>
        <source>TEXT TOO LONG (MAX %1 CHARACTERS)</source>
        <translation>TESTO TROPPO LUNGO (MAX %1 CARATTERI)</translation>
    </message>
    <message>
        <source>THE CHARACTER &quot;%1&quot; CANNOT BE STORED ON THE DEVICE</source>
        <translation>IL CARATTERE &quot;%1&quot; NON PUÒ ESSERE MEMORIZZATO SUL DISPOSITIVO</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Per ulteriori dettagli e note legali, consulta la schermata &quot;about&quot; 


Inizializzazione..</source>
        <translation>Per ulteriori dettagli e note legali, consulta la schermata &quot;about&quot; 


Inizializzazione..</translation>
    </message>
</context>
<context>
    <name>form_app_preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>DEFAULT SETTINGS FOR NEW DEVICES</source>
        <translation>IMPOSTAZIONI PREDEFINITE PER I NUOVI DISPOSITIVI</translation>
    </message>
    <message>
        <source>Default Description Prefix for New Door Panels</source>
        <translation>Prefisso descrizione nuovi posti esterni</translation>
    </message>
    <message>
        <source>Default Description Prefix for New Intercoms</source>
        <translation>Prefisso descrizione nuovi posti interni</translation>
    </message>
    <message>
        <source>Default Description Prefix for New I/O Modules</source>
        <translation>Prefisso descrizione nuovi moduli I/O</translation>
    </message>
    <message>
        <source>Default First ID for New Devices (Between 2 and 59999)</source>
        <translation>Primo ID per nuovi dispositivi (tra 2 e 59999)</translation>
    </message>
    <message>
        <source>Default First IP Address for New Devices</source>
        <translation>Primo indirizzo IP per nuovi dispositivi</translation>
    </message>
    <message>
        <source>Default Subnet for New Devices</source>
        <translation>Subnet mask per nuovi dispositivi</translation>
    </message>
    <message>
        <source>Default Gateway for New Devices</source>
        <translation>Gateway per nuovi dispositivi</translation>
    </message>
    <message>
        <source>Default Primary DNS for New Devices (Can be blank)</source>
        <translation>DNS primario per nuovi dispositivi (facoltativo)</translation>
    </message>
    <message>
        <source>Default Secondary DNS for New Devices (Can be blank)</source>
        <translation>DNS secondario per nuovi dispositivi (facoltativo)</translation>
    </message>
    <message>
        <source>Default Language for New Devices</source>
        <translation>Lingua per nuovi dispositivi</translation>
    </message>
    <message>
        <source>NETWORK SETTINGS</source>
        <translation>IMPOSTAZIONI DI RETE</translation>
    </message>
    <message>
        <source>Let the program decide</source>
        <translation>Lascia scegliere al programma</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Network Card</source>
        <translation>Scheda di rete</translation>
    </message>
    <message>
        <source>net_card_model</source>
        <translation>net_card_model</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>ip_address</source>
        <translation>ip_address</translation>
    </message>
    <message>
        <source>(DHCP)</source>
        <translation>(DHCP)</translation>
    </message>
    <message>
        <source>(Now Disconnected)</source>
        <translation>(Ora disconnessa)</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>subnet_mask</source>
        <translation>subnet_mask</translation>
    </message>
    <message>
        <source>Gateway IP</source>
        <translation>IP gateway</translation>
    </message>
    <message>
        <source>gateway_ip</source>
        <translation>gateway_ip</translation>
    </message>
    <message>
        <source>To connect to the site we suggest to use a LAN </source>
        <translation>Per collegarsi all&apos;impianto si consiglia di usare </translation>
    </message>
    <message>
        <source>connection instead of WiFi in order to avoid</source>
        <translation>una connessione LAN invece del WiFi, per evitare</translation>
    </message>
    <message>
        <source>any possible device disconnection</source>
        <translation>possibili disconnessioni dei dispositivi</translation>
    </message>
    <message>
        <source>ADVANCED SETTINGS</source>
        <translation>IMPOSTAZIONI AVANZATE</translation>
    </message>
    <message>
        <source>Work in OFFLINE Mode</source>
        <translation>Lavora in modalità OFFLINE</translation>
    </message>
    <message>
        <source>Accept Connections from Devices</source>
        <translation>Accetta connessioni dai dispositivi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francese</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spagnolo</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Tedesco</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norvegese</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portoghese</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>To enter OFFLINE MODE please close and then reopen this program</source>
        <translation>Per entrare in MODALITÀ OFFLINE chiudere e riaprire il programma</translation>
    </message>
    <message>
        <source>To exit OFFLINE MODE please close and then reopen this program</source>
        <translation>Per uscire dalla MODALITÀ OFFLINE chiudere e riaprire il programma</translation>
    </message>
</context>
<context>
    <name>form_change_global_params</name>
    <message>
        <source>Device Global Parameters</source>
        <translation>Parametri globali dei dispositivi</translation>
    </message>
    <message>
        <source>DEVICES GLOBAL PARAMETERS</source>
        <translation>PARAMETRI GLOBALI DEI DISPOSITIVI</translation>
    </message>
    <message>
        <source>Conversation Max Time</source>
        <translation>Durata massima conversazione</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondi</translation>
    </message>
    <message>
        <source>Ringing Max Time</source>
        <translation>Durata massima squillo</translation>
    </message>
    <message>
        <source>Apply All Changes</source>
        <translation>Applica tutte le modifiche</translation>
    </message>
    <message>
        <source>Devices Date And Time</source>
        <translation>Data e ora dei dispositivi</translation>
    </message>
    <message>
        <source>Use This PC Date And Time</source>
        <translation>Usa data e ora di questo PC</translation>
    </message>
    <message>
        <source>Update Devices Time And Date</source>
        <translation>Aggiorna data e ora dei dispositivi</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>Devices Date And Time Updated!</source>
        <translation>Data e ora dei dispositivi aggiornate!</translation>
    </message>
    <message>
        <source>Devices Global Parameters Updated!</source>
        <translation>Parametri globali dei dispositivi aggiornati!</translation>
    </message>
</context>
<context>
    <name>form_copy_device_setting</name>
    <message>
        <source>Copy Devices</source>
        <translation>Copia dispositivi</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;SELECT THE MODEL OF YOUR DEVICE YOU WANT TO COPY:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;SELEZIONA IL MODELLO DEL DISPOSITIVO CHE VUOI COPIARE:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Select the device you want to copy&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Seleziona il dispositivo che vuoi copiare&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Avanti &gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELECT SOURCE DEVICE&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA IL DISPOSITIVO SORGENTE&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation>Ordina per Id</translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation>Ordina per Ip</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Indietro</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;WHAT DO YOU WANT TO COPY?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;COSA VUOI COPIARE?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:7pt;&quot;&gt;Remember this procedure will copy the general settings as: GATEWAY IP, SUBNET, DNS...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:7pt;&quot;&gt;Ricorda che questa procedura copierà le impostazioni generali come: IP GATEWAY, SUBNET, DNS...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Pulsanti</translation>
    </message>
    <message>
        <source>I/O</source>
        <translation>I/O</translation>
    </message>
    <message>
        <source>SIP Settings</source>
        <translation>Impostazioni SIP</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Utenti</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Qualità video</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Impostazioni telecamera</translation>
    </message>
    <message>
        <source>Echo Cancellation</source>
        <translation>Cancellazione eco</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Outcoming Call</source>
        <translation>Chiamata in uscita</translation>
    </message>
    <message>
        <source>Wiegand</source>
        <translation>Wiegand</translation>
    </message>
    <message>
        <source>Apartments</source>
        <translation>Appartamenti</translation>
    </message>
    <message>
        <source>Codes</source>
        <translation>Codici</translation>
    </message>
    <message>
        <source>Home Screen</source>
        <translation>Schermata iniziale</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servizio</translation>
    </message>
    <message>
        <source>Ringtone Repeater</source>
        <translation>Ripetitore di chiamata</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Impostazioni audio</translation>
    </message>
    <message>
        <source>Intercoms</source>
        <translation>Citofoni</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Telecamere</translation>
    </message>
    <message>
        <source>Web Service</source>
        <translation>Servizio web</translation>
    </message>
    <message>
        <source>Thermostat Heating</source>
        <translation>Termostato riscaldamento</translation>
    </message>
    <message>
        <source>Thermostat Cooling</source>
        <translation>Termostato raffrescamento</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;WHICH DEVICE DO YOU WANT TO COPY ON?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SU QUALI DISPOSITIVI VUOI COPIARE?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>You have selected x devices</source>
        <translation>Hai selezionato x dispositivi</translation>
    </message>
    <message>
        <source>Set the video quality of:&lt;br&gt; - Lan Voip Client</source>
        <translation>Imposta la qualità video di:&lt;br&gt; - Client Voip LAN</translation>
    </message>
    <message>
        <source>&lt;br&gt; - Monitor Norva&lt;br&gt; - Wan voip client</source>
        <translation>&lt;br&gt; - Monitor Norva&lt;br&gt; - Client voip WAN</translation>
    </message>
    <message>
        <source>Set the levels of:&lt;br&gt; - Microphone&lt;br&gt; - LoudSpeaker&lt;br&gt; - RingtoneVolume&lt;br&gt; - Max ringing time</source>
        <translation>Imposta i livelli di:&lt;br&gt; - Microfono&lt;br&gt; - Altoparlante&lt;br&gt; - Volume suoneria&lt;br&gt; - Tempo massimo di squillo</translation>
    </message>
    <message>
        <source>Set the camera settings:&lt;br&gt; - Default camera id&lt;br&gt; - Aux camera&lt;br&gt; - Aux camera name&lt;br&gt; - Advanced camera settings</source>
        <translation>Imposta la telecamera:&lt;br&gt; - Id telecamera predefinita&lt;br&gt; - Telecamera aggiuntiva&lt;br&gt; - Nome telecamera aggiuntiva&lt;br&gt; - Impostazioni avanzate telecamera</translation>
    </message>
    <message>
        <source> - Noise attenuation&lt;br&gt; - Keep Alive&lt;br&gt; - Languages</source>
        <translation> - Attenuazione rumore&lt;br&gt; - Keep Alive&lt;br&gt; - Lingue</translation>
    </message>
    <message>
        <source> - Home Screen</source>
        <translation> - Schermata iniziale</translation>
    </message>
    <message>
        <source>&lt;br&gt; - Ring tone id</source>
        <translation>&lt;br&gt; - Id suoneria</translation>
    </message>
    <message>
        <source>&lt;br&gt; - Ringing max time&lt;br&gt; - Noise Att.&lt;br&gt; - Privacy Time</source>
        <translation>&lt;br&gt; - Tempo massimo di squillo&lt;br&gt; - Att. rumore&lt;br&gt; - Tempo privacy</translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>This device isn&apos;t available because has old version that not support this feature.
</source>
        <translation>Questo dispositivo non è disponibile perché ha una versione vecchia che non supporta questa funzione.
</translation>
    </message>
    <message>
        <source>Upgrade the software with a version greater:
</source>
        <translation>Aggiornare il software a una versione superiore:
</translation>
    </message>
    <message>
        <source> - 8107/8102 than 2.1.3
</source>
        <translation> - 8107/8102 a 2.1.3
</translation>
    </message>
    <message>
        <source> - 8113 than 1.2.x
</source>
        <translation> - 8113 a 1.2.x
</translation>
    </message>
    <message>
        <source> - 8114 than 1.0.x
</source>
        <translation> - 8114 a 1.0.x
</translation>
    </message>
    <message>
        <source> - 8118 than 1.0.x
</source>
        <translation> - 8118 a 1.0.x
</translation>
    </message>
    <message>
        <source> - 81x4 than 1.0.x
</source>
        <translation> - 81x4 a 1.0.x
</translation>
    </message>
    <message>
        <source> - 8117 than 1.3.x
</source>
        <translation> - 8117 a 1.3.x
</translation>
    </message>
    <message>
        <source> - 8106 than 1.0.0
</source>
        <translation> - 8106 a 1.0.0
</translation>
    </message>
    <message>
        <source> - 8116 than 1.2.0
</source>
        <translation> - 8116 a 1.2.0
</translation>
    </message>
    <message>
        <source>This feature isn&apos;t available for this device! Because the target device must have the same version of the source device,</source>
        <translation>Questa funzione non è disponibile per questo dispositivo! Il dispositivo di destinazione deve avere la stessa versione del dispositivo sorgente,</translation>
    </message>
    <message>
        <source>or this device isn&apos;t available because has old version that not support this feature.
</source>
        <translation>oppure questo dispositivo non è disponibile perché ha una versione vecchia che non supporta questa funzione.
</translation>
    </message>
    <message>
        <source>You have selected </source>
        <translation>Hai selezionato </translation>
    </message>
    <message>
        <source> devices</source>
        <translation> dispositivi</translation>
    </message>
    <message>
        <source>You have selected 0 devices</source>
        <translation>Hai selezionato 0 dispositivi</translation>
    </message>
</context>
<context>
    <name>form_login</name>
    <message>
        <source>NorvaCloud Login</source>
        <translation>Accesso NorvaCloud</translation>
    </message>
    <message>
        <source>LOGIN INTO NORVA CLOUD</source>
        <translation>ACCESSO A NORVA CLOUD</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nome utente:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Login into Norva Cloud..</source>
        <translation>Accesso a Norva Cloud in corso..</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
</context>
<context>
    <name>form_reset_one_or_more_devices</name>
    <message>
        <source>RESET ONE OR MORE DEVICE TO FACTORY DEFAULTS</source>
        <translation>RIPRISTINO DI UNO O PIÙ DISPOSITIVI ALLE IMPOSTAZIONI DI FABBRICA</translation>
    </message>
    <message>
        <source>Select the device you want to reset to factory settings</source>
        <translation>Selezionare i dispositivi da ripristinare alle impostazioni di fabbrica</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutti</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Deseleziona tutti</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Reset Devices</source>
        <translation>Ripristina dispositivi</translation>
    </message>
    <message>
        <source>Are you sure you want to reset these devices? All settings will be lost</source>
        <translation>Ripristinare questi dispositivi? Tutte le impostazioni andranno perse</translation>
    </message>
</context>
</TS>
