<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>ActionDeviceChooser</name>
    <message>
        <source>  (Not Found)</source>
        <translation>  (Non trovato)</translation>
    </message>
    <message>
        <source>&lt;b&gt;NORVA DEVICE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;PARAMETRI DISPOSITIVO NORVA&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;DEVICE NOT FOUND ON NETWORK&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;DISPOSITIVO NON TROVATO IN RETE&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>DESCRIPTION:  </source>
        <translation>DESCRIZIONE:  </translation>
    </message>
</context>
<context>
    <name>AutenticateUserPage</name>
    <message>
        <source>Username:</source>
        <translation>Nome utente:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Login Norva Cloud</source>
        <translation>Accedi a Norva Cloud</translation>
    </message>
    <message>
        <source>&lt;b&gt;Installer Authentication&lt;/b&gt;</source>
        <translation>&lt;b&gt;Autenticazione installatore&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Please login to the Norva Cloud</source>
        <translation>Accedere al Norva Cloud</translation>
    </message>
    <message>
        <source>Accessing Norva Cloud...</source>
        <translation>Accesso al Norva Cloud in corso...</translation>
    </message>
    <message>
        <source>Validated Credentials, loading site details...</source>
        <translation>Credenziali verificate, caricamento dei dati degli impianti...</translation>
    </message>
    <message>
        <source>Validated credentials, site details loaded, press next to continue...</source>
        <translation>Credenziali verificate, dati degli impianti caricati, premere Avanti per continuare...</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>No internet connection available</source>
        <translation>Nessuna connessione internet disponibile</translation>
    </message>
    <message>
        <source>You have entered an invalid username or password</source>
        <translation>Nome utente o password non validi</translation>
    </message>
    <message>
        <source>The Norva Cloud certificate could not be verified</source>
        <translation>Impossibile verificare il certificato del Norva Cloud</translation>
    </message>
    <message>
        <source>LOADING INFO FROM TZ CLOUD ERROR </source>
        <translation>ERRORE NEL CARICAMENTO DELLE INFORMAZIONI DAL TZ CLOUD </translation>
    </message>
</context>
<context>
    <name>BackupDeviceTable</name>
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
        <source>DESCRIPTION</source>
        <translation>DESCRIZIONE</translation>
    </message>
    <message>
        <source>FW VERS</source>
        <translation>VERS FW</translation>
    </message>
    <message>
        <source>Open System Backup File</source>
        <translation>Apri file di backup dell&apos;impianto</translation>
    </message>
    <message>
        <source>Lumaq System Backup Files (*.sbk)</source>
        <translation>File di backup impianto Lumaq (*.sbk)</translation>
    </message>
    <message>
        <source>Door Panel</source>
        <translation>Posti Esterni</translation>
    </message>
    <message>
        <source>Indoor Stations</source>
        <translation>Posti Interni</translation>
    </message>
    <message>
        <source>I/O Devices</source>
        <translation>Dispositivi I/O</translation>
    </message>
    <message>
        <source>Analyzing .sbk file. Please wait ...      </source>
        <translation>Analisi del file .sbk in corso. Attendere ...      </translation>
    </message>
</context>
<context>
    <name>BackupLimits</name>
    <message>
        <source>settings image too large for a backup (%1 bytes, at most %2)</source>
        <translation>immagine delle impostazioni troppo grande per un backup (%1 byte, al massimo %2)</translation>
    </message>
    <message>
        <source>QSPI image too large for a backup (%1 bytes, at most %2)</source>
        <translation>immagine QSPI troppo grande per un backup (%1 byte, al massimo %2)</translation>
    </message>
    <message>
        <source>flash image too large for a backup (%1 bytes, at most %2)</source>
        <translation>immagine flash troppo grande per un backup (%1 byte, al massimo %2)</translation>
    </message>
    <message>
        <source>no room left in the backup file (it must stay below 4 GiB)</source>
        <translation>spazio esaurito nel file di backup (deve restare sotto i 4 GiB)</translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>cannot write %1</source>
        <translation>impossibile scrivere %1</translation>
    </message>
    <message>
        <source>a device with this MAC address is already in this backup</source>
        <translation>un dispositivo con questo indirizzo MAC è già in questo backup</translation>
    </message>
    <message>
        <source>The backup file %1 did not read back as it was written: it was not saved, and an earlier file of that name is left as it was.</source>
        <translation>Il file di backup %1 non si rilegge come è stato scritto: non è stato salvato, e un file precedente con lo stesso nome resta com&apos;era.</translation>
    </message>
    <message>
        <source>the settings image read is not whole: whose device it is cannot be told</source>
        <translation>l&apos;immagine delle impostazioni letta non è completa: non si può dire di quale dispositivo sia</translation>
    </message>
    <message>
        <source>the memories read are another device&apos;s: the settings image names the MAC address %1</source>
        <translation>le memorie lette sono di un altro dispositivo: l&apos;immagine delle impostazioni indica l&apos;indirizzo MAC %1</translation>
    </message>
    <message>
        <source>The backup record of %1 holds another device&apos;s memories (its settings image names the MAC address %2): nothing was sent to the replacement device.</source>
        <translation>Il record di backup di %1 contiene le memorie di un altro dispositivo (la sua immagine delle impostazioni indica l&apos;indirizzo MAC %2): nulla è stato inviato al dispositivo sostitutivo.</translation>
    </message>
</context>
<context>
    <name>CallButtonAssignments</name>
    <message>
        <source>NO DESCRIPTION</source>
        <translation>NESSUNA DESCRIZIONE</translation>
    </message>
    <message>
        <source>INT. </source>
        <translation>INT. </translation>
    </message>
    <message>
        <source>EXT. </source>
        <translation>EST. </translation>
    </message>
</context>
<context>
    <name>CallButtonEditor</name>
    <message>
        <source>CALL MATCHING</source>
        <translation>ASSOCIAZIONE CHIAMATE</translation>
    </message>
    <message>
        <source>Choose Button:</source>
        <translation>Scegli Pulsante:</translation>
    </message>
    <message>
        <source>Cascade:</source>
        <translation>Cascata:</translation>
    </message>
    <message>
        <source>Available Intercoms:</source>
        <translation>Citofoni Disponibili:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Identify Button</source>
        <translation>Identifica Pulsante</translation>
    </message>
    <message>
        <source>Call Intercoms:</source>
        <translation>Chiama Citofoni:</translation>
    </message>
    <message>
        <source>CANNOT ADD MORE THAN </source>
        <translation>IMPOSSIBILE AGGIUNGERE PIU&apos; DI </translation>
    </message>
    <message>
        <source> DEVICES TO ONE BUTTON</source>
        <translation> DISPOSITIVI A UN PULSANTE</translation>
    </message>
    <message>
        <source>Press a Button..</source>
        <translation>Premi un Pulsante..</translation>
    </message>
    <message>
        <source>Detected Button </source>
        <translation>Pulsante Rilevato </translation>
    </message>
    <message>
        <source>Identify Another Button</source>
        <translation>Identifica Altro Pulsante</translation>
    </message>
    <message>
        <source>BUTTON EXT. </source>
        <translation>PULSANTE EST. </translation>
    </message>
    <message>
        <source>BUTTON INT. 1</source>
        <translation>PULSANTE INT. 1</translation>
    </message>
    <message>
        <source>BUTTON INT. 2</source>
        <translation>PULSANTE INT. 2</translation>
    </message>
</context>
<context>
    <name>CallButtonPanelDialog</name>
    <message>
        <source>To edit these settings, please disable wiegand</source>
        <translation>Per modificare queste impostazioni, disabilita il wiegand</translation>
    </message>
    <message>
        <source>The Users Table is empty (at least one user is required) do you want to create a new one?</source>
        <translation>La Tabella Utenti è vuota (serve almeno un utente), vuoi crearne una nuova?</translation>
    </message>
</context>
<context>
    <name>CandidateLabels</name>
    <message>
        <source>  (Not Found)</source>
        <translation>  (Non trovato)</translation>
    </message>
</context>
<context>
    <name>Config8129CalibrationPage</name>
    <message>
        <source>Norva 8129x Audio Calibration Software</source>
        <translation>Norva 8129x Software di calibrazione audio</translation>
    </message>
    <message>
        <source>...lower value = better audio calibration...</source>
        <translation>...valore più basso = migliore calibrazione audio...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>End Call</source>
        <translation>Termina chiamata</translation>
    </message>
    <message>
        <source>Server Socket Error</source>
        <translation>Errore socket server</translation>
    </message>
    <message>
        <source>Client Socket Error</source>
        <translation>Errore socket client</translation>
    </message>
</context>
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
    <name>DeviceTextInput</name>
    <message>
        <source>The devices cannot store these characters: %1. Please use other characters.</source>
        <translation>I dispositivi non possono memorizzare questi caratteri: %1. Usare altri caratteri.</translation>
    </message>
</context>
<context>
    <name>DoorPanelCommonItems</name>
    <message>
        <source>VERY LOW (MAX 150  Kbps)</source>
        <translation>MOLTO BASSA (MAX 150  Kbps)</translation>
    </message>
    <message>
        <source>LOW (MAX 250  Kbps)</source>
        <translation>BASSA (MAX 250  Kbps)</translation>
    </message>
    <message>
        <source>MEDIUM (MAX 500  Kbps)</source>
        <translation>MEDIA (MAX 500  Kbps)</translation>
    </message>
    <message>
        <source>HIGH (MAX 800  Kbps)</source>
        <translation>ALTA (MAX 800  Kbps)</translation>
    </message>
    <message>
        <source>VERY HIGH (MAX 3000 Kbps)</source>
        <translation>MOLTO ALTA (MAX 3000 Kbps)</translation>
    </message>
    <message>
        <source>NO VOLUME</source>
        <translation>SENZA VOLUME</translation>
    </message>
    <message>
        <source>MEDIUM</source>
        <translation>MEDIO</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>ALTO</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>BASSO</translation>
    </message>
    <message>
        <source>USE POT.</source>
        <translation>USA POT.</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>NESSUNO</translation>
    </message>
    <message>
        <source>DOOR</source>
        <translation>PORTA</translation>
    </message>
    <message>
        <source>GATE</source>
        <translation>CANCELLO</translation>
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
        <source>English (COMBINED)</source>
        <translation>Inglese (COMBINATO)</translation>
    </message>
</context>
<context>
    <name>FileSave</name>
    <message>
        <source>cannot write %1</source>
        <translation>impossibile scrivere %1</translation>
    </message>
    <message>
        <source>cannot write %1: it is not a file</source>
        <translation>impossibile scrivere %1: non è un file</translation>
    </message>
    <message>
        <source>cannot write %1: it is a link to %2, which is no file</source>
        <translation>impossibile scrivere %1: è un collegamento a %2, che non è un file</translation>
    </message>
    <message>
        <source>cannot write %1: the file is write-protected (%2)</source>
        <translation>impossibile scrivere %1: il file è protetto da scrittura (%2)</translation>
    </message>
    <message>
        <source>cannot write %1: no new file can be made in the folder %2 (%3)</source>
        <translation>impossibile scrivere %1: nella cartella %2 non si può creare un nuovo file (%3)</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: another save is writing it</source>
        <translation>impossibile scrivere %1: un altro salvataggio lo sta scrivendo</translation>
    </message>
    <message>
        <source>cannot write %1: the new file %2 was moved or replaced by another program before it was put in place</source>
        <translation>impossibile scrivere %1: il nuovo file %2 è stato spostato o sostituito da un altro programma prima di essere messo al suo posto</translation>
    </message>
    <message>
        <source>cannot write %1: once put in place, the new file was not found at that name (another program moved or replaced it)</source>
        <translation>impossibile scrivere %1: messo al suo posto, il nuovo file non si trovava più con quel nome (un altro programma lo ha spostato o sostituito)</translation>
    </message>
    <message>
        <source>The folder %1 can be written by other users: any of them can move or replace the files in it.</source>
        <translation>Nella cartella %1 possono scrivere altri utenti: ognuno di loro può spostare o sostituire i file che contiene.</translation>
    </message>
    <message>
        <source>a folder of the user %1</source>
        <translation>una cartella dell&apos;utente %1</translation>
    </message>
    <message>
        <source>a folder that an ACL lets the user %1 write</source>
        <translation>una cartella in cui un&apos;ACL permette all&apos;utente %1 di scrivere</translation>
    </message>
    <message>
        <source>a folder that an ACL lets the group %1 write</source>
        <translation>una cartella in cui un&apos;ACL permette al gruppo %1 di scrivere</translation>
    </message>
    <message>
        <source>a folder that the group %1 can write</source>
        <translation>una cartella in cui può scrivere il gruppo %1</translation>
    </message>
    <message>
        <source>a folder that other users can write</source>
        <translation>una cartella in cui possono scrivere altri utenti</translation>
    </message>
    <message>
        <source>cannot write %1: %2 is a link of the user %3 in %4, %5</source>
        <translation>impossibile scrivere %1: %2 è un collegamento dell&apos;utente %3 in %4, %5</translation>
    </message>
    <message>
        <source>cannot write %1: it is a file of the user %2 in %3, %4</source>
        <translation>impossibile scrivere %1: è un file dell&apos;utente %2 in %3, %4</translation>
    </message>
    <message>
        <source>cannot write %1: it is a file of the user %2 with %3 names (hard links) in %4, %5</source>
        <translation>impossibile scrivere %1: è un file dell&apos;utente %2 con %3 nomi (collegamenti fisici) in %4, %5</translation>
    </message>
    <message>
        <source>cannot write %1: %2 is a link in %3, a folder of the user %4, and leads to %5 of the user %6</source>
        <translation>impossibile scrivere %1: %2 è un collegamento in %3, una cartella dell&apos;utente %4, e porta a %5 dell&apos;utente %6</translation>
    </message>
    <message>
        <source>cannot write %1: every name a new file could take in the folder %2 is held by a file left there by an earlier save or another program: %3</source>
        <translation>impossibile scrivere %1: ogni nome che un nuovo file potrebbe prendere nella cartella %2 è occupato da un file lasciato lì da un salvataggio precedente o da un altro programma: %3</translation>
    </message>
    <message>
        <source>cannot write %1 with the rights of the user %2, who started the program (%3)</source>
        <translation>impossibile scrivere %1 con i diritti dell&apos;utente %2, che ha avviato il programma (%3)</translation>
    </message>
    <message>
        <source>cannot write %1: what it holds cannot be read (%2), and it is left as it was</source>
        <translation>impossibile scrivere %1: il suo contenuto non si può leggere (%2), e resta com&apos;era</translation>
    </message>
    <message>
        <source>cannot write %1: the new file did not read back as it was written, and an earlier file of that name is left as it was</source>
        <translation>impossibile scrivere %1: il nuovo file non si rilegge come è stato scritto, e un file precedente con lo stesso nome resta com&apos;era</translation>
    </message>
    <message>
        <source>cannot remove %1: another program moved or replaced it meanwhile</source>
        <translation>impossibile rimuovere %1: un altro programma lo ha spostato o sostituito nel frattempo</translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation>impossibile rimuovere %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: the user who started the program (%2 %3) is unknown to this system</source>
        <translation>impossibile scrivere %1: l&apos;utente che ha avviato il programma (%2 %3) è sconosciuto a questo sistema</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossibile leggere %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: another program moved or replaced it meanwhile</source>
        <translation>impossibile leggere %1: un altro programma lo ha spostato o sostituito nel frattempo</translation>
    </message>
    <message>
        <source>cannot write %1: what it holds cannot be read as settings, and it is left as it was</source>
        <translation>impossibile scrivere %1: il suo contenuto non si può leggere come impostazioni, e resta com&apos;era</translation>
    </message>
    <message>
        <source>cannot write %1: it is longer than a settings file can be, and it is left as it was</source>
        <translation>impossibile scrivere %1: è più lungo di quanto un file di impostazioni possa essere, e resta com&apos;era</translation>
    </message>
    <message>
        <source>it is longer than such a file can be (%1 bytes at most)</source>
        <translation>è più lungo di quanto un file simile possa essere (al massimo %1 byte)</translation>
    </message>
    <message>
        <source>what %1 holds cannot be read as settings (line %2)</source>
        <translation>il contenuto di %1 non si può leggere come impostazioni (riga %2)</translation>
    </message>
    <message>
        <source>cannot write %1: its lock file %2 is not a file of the user %3 alone</source>
        <translation>impossibile scrivere %1: il suo file di blocco %2 non è un file del solo utente %3</translation>
    </message>
    <message>
        <source>cannot write %1: its lock file %2 cannot be opened (%3)</source>
        <translation>impossibile scrivere %1: il suo file di blocco %2 non si può aprire (%3)</translation>
    </message>
</context>
<context>
    <name>FinalPage</name>
    <message>
        <source>&lt;b&gt;Ready to connect to the Norva Cloud!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Pronto per il collegamento al Norva Cloud!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>By pressing &apos;Finish&apos; all the devices in this site will be linked to Norva Cloud, please don&apos;t close the program during this process</source>
        <translation>Premendo &apos;Fine&apos; tutti i dispositivi di questo impianto saranno collegati al Norva Cloud, non chiudere il programma durante l&apos;operazione</translation>
    </message>
</context>
<context>
    <name>Form_CascadeModeAdvanced__ChangeRingingTime</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Edit Calling Time (s):</source>
        <translation>Modifica Tempo di Chiamata (s):</translation>
    </message>
    <message>
        <source>Change For This Stage</source>
        <translation>Cambia per Questo Stadio</translation>
    </message>
    <message>
        <source>Change For All Stages</source>
        <translation>Cambia per Tutti gli Stadi</translation>
    </message>
</context>
<context>
    <name>HomeScreenKeypadEditor</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SPECIAL_BUTTONS</source>
        <translation>TASTI SPECIALI</translation>
    </message>
    <message>
        <source>Bell</source>
        <translation>Campanello</translation>
    </message>
    <message>
        <source>Call Apt. No:</source>
        <translation>Chiama App. N.:</translation>
    </message>
    <message>
        <source>FLAT_ID_WARNINGS</source>
        <translation>FLAT_ID_WARNINGS</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Invio</translation>
    </message>
    <message>
        <source>HOME SCREEN</source>
        <translation>SCHERMATA INIZIALE</translation>
    </message>
    <message>
        <source>Row 1:</source>
        <translation>Riga 1:</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Dimensione:</translation>
    </message>
    <message>
        <source>Row 2:</source>
        <translation>Riga 2:</translation>
    </message>
    <message>
        <source>Row 3:</source>
        <translation>Riga 3:</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
    <message>
        <source>SMALL</source>
        <translation>PICCOLO</translation>
    </message>
    <message>
        <source>MEDIUM</source>
        <translation>MEDIO</translation>
    </message>
</context>
<context>
    <name>InsertSiteInfoPage</name>
    <message>
        <source>&lt;b&gt;Enter Site Information&lt;/b&gt;</source>
        <translation>&lt;b&gt;Dati dell&apos;impianto&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Please fill both fields.</source>
        <translation>Compilare i campi obbligatori.</translation>
    </message>
    <message>
        <source>Site Name (*):</source>
        <translation>Nome impianto (*):</translation>
    </message>
    <message>
        <source>Site Description:</source>
        <translation>Descrizione impianto:</translation>
    </message>
    <message>
        <source>Site Country:</source>
        <translation>Nazione impianto:</translation>
    </message>
    <message>
        <source>City (*):</source>
        <translation>Città (*):</translation>
    </message>
    <message>
        <source>ZIP Code (*):</source>
        <translation>CAP (*):</translation>
    </message>
    <message>
        <source>Address (*):</source>
        <translation>Indirizzo (*):</translation>
    </message>
</context>
<context>
    <name>IntercomDialogFrame</name>
    <message>
        <source>Error Reading Settings</source>
        <translation>Errore lettura impostazioni</translation>
    </message>
    <message>
        <source>PLEASE, SET GATEWAY IP ADDRESS</source>
        <translation>PER FAVORE, IMPOSTA L&apos;INDIRIZZO IP DEL GATEWAY</translation>
    </message>
    <message>
        <source>PLEASE, SET DNS IP ADDRESS</source>
        <translation>PER FAVORE, IMPOSTA L&apos;INDIRIZZO IP DEL DNS</translation>
    </message>
    <message>
        <source>Ring Tone 1</source>
        <translation>Suoneria 1</translation>
    </message>
    <message>
        <source>Ring Tone 2</source>
        <translation>Suoneria 2</translation>
    </message>
    <message>
        <source>Ring Tone 3</source>
        <translation>Suoneria 3</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Infinito</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ore</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>This wizard will help you to link the devices of this site to the Norva Cloud</source>
        <translation>Questa procedura guidata collega i dispositivi di questo impianto al Norva Cloud</translation>
    </message>
    <message>
        <source>Link Site To Norva Cloud</source>
        <translation>Collega impianto al Norva Cloud</translation>
    </message>
</context>
<context>
    <name>KeypadPanelDialog</name>
    <message>
        <source>RTSP
HTTP</source>
        <translation>RTSP
HTTP</translation>
    </message>
    <message>
        <source>To edit these settings, please disable wiegand</source>
        <translation>Per modificare queste impostazioni, disabilitare il wiegand</translation>
    </message>
    <message>
        <source>The Users Table is empty (at least one user is required) do you want to create a new one?</source>
        <translation>La Tabella Utenti è vuota (è necessario almeno un utente), vuoi crearne uno nuovo?</translation>
    </message>
    <message>
        <source>Note. Some apartment numbers begin with 0, to use the coded access keep 0 pressed for 2 seconds</source>
        <translation>Nota. Alcuni numeri di appartamento iniziano con 0, per usare l&apos;accesso codificato tenere premuto 0 per 2 secondi</translation>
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
        <translation>Applica ai dispositivi</translation>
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
    <message>
        <source>Save Report</source>
        <translation>Salva report</translation>
    </message>
    <message>
        <source>Lumaq Report (*.pdf)</source>
        <translation>Report Lumaq (*.pdf)</translation>
    </message>
    <message>
        <source>Update Device Firmware (Developer Mode)</source>
        <translation>Aggiorna firmware dispositivo (modalità sviluppatore)</translation>
    </message>
    <message>
        <source>Expected end: </source>
        <translation>Fine prevista: </translation>
    </message>
    <message>
        <source>Waiting for the previous bootloader session&apos;s traffic to end: %1 s</source>
        <translation>Attesa della fine del traffico della sessione bootloader precedente: %1 s</translation>
    </message>
    <message>
        <source>Closing: waiting for the end of the device&apos;s firmware update...</source>
        <translation>Chiusura: attesa della fine dell&apos;aggiornamento firmware del dispositivo...</translation>
    </message>
    <message>
        <source>Connected To Norva Cloud!</source>
        <translation>Connesso al Norva Cloud!</translation>
    </message>
    <message>
        <source>Disconnected From Norva Cloud!</source>
        <translation>Disconnesso dal Norva Cloud!</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>The device did not confirm its release: it may still be in bootloader mode, and then the next discovery will not find it.</source>
        <translation>Il dispositivo non ha confermato il rilascio: potrebbe essere ancora in modalità bootloader, e allora la prossima ricerca dei dispositivi non lo troverà.</translation>
    </message>
    <message>
        <source>A device announced itself in bootloader mode during the procedure (another device, or this one after a restart): what the procedure read or wrote is not proven. Make sure no other device is being updated or restarted, then repeat the procedure.</source>
        <translation>Un dispositivo si è annunciato in modalità bootloader durante la procedura (un altro dispositivo, o questo dopo un riavvio): quello che la procedura ha letto o scritto non è provato. Assicurarsi che nessun altro dispositivo sia in aggiornamento o in riavvio, poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>For use this feature you must select/change the ip of network interface with: 172.20.0.1</source>
        <translation>Per usare questa funzione la scheda di rete deve avere l&apos;indirizzo IP 172.20.0.1: selezionarla o cambiarne l&apos;indirizzo</translation>
    </message>
    <message>
        <source>Devices correctly updated with the new settings</source>
        <translation>Dispositivi aggiornati correttamente con le nuove impostazioni</translation>
    </message>
    <message>
        <source>An error has occurred while updating the device settings, please try again</source>
        <translation>Si è verificato un errore durante l&apos;aggiornamento delle impostazioni dei dispositivi, riprovare</translation>
    </message>
    <message>
        <source>VIDEO DOOR PANEL</source>
        <translation>POSTO ESTERNO</translation>
    </message>
    <message>
        <source>VIDEO INTERCOM</source>
        <translation>VIDEOCITOFONO</translation>
    </message>
    <message>
        <source>AUDIO INTERCOM</source>
        <translation>CITOFONO AUDIO</translation>
    </message>
    <message>
        <source>I/O MODULE</source>
        <translation>MODULO I/O</translation>
    </message>
    <message>
        <source>IP INTERFACE</source>
        <translation>INTERFACCIA IP</translation>
    </message>
    <message>
        <source>No devices detected, try changing the network settings in application preferences</source>
        <translation>Nessun dispositivo rilevato, provare a modificare le impostazioni di rete nelle preferenze del programma</translation>
    </message>
    <message>
        <source>There are two or more devices with the same ID and/or IP and/or Description, please change these values, release the devices and repeat the discovery procedure</source>
        <translation>Ci sono due o più dispositivi con lo stesso ID e/o IP e/o descrizione: modificare questi valori, rilasciare i dispositivi e ripetere la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>One or more devices have old firmware, please update the firmware before continuing</source>
        <translation>Uno o più dispositivi hanno un firmware obsoleto: aggiornare il firmware prima di continuare</translation>
    </message>
    <message>
        <source>DEVICE NOT YET INITIALIZED</source>
        <translation>DISPOSITIVO NON ANCORA INIZIALIZZATO</translation>
    </message>
    <message>
        <source>Device settings cannot be changed from here while in OFFLINE MODE, please open the device property window instead</source>
        <translation>In MODALITÀ OFFLINE le impostazioni del dispositivo non si possono modificare da qui: aprire invece la finestra delle proprietà del dispositivo</translation>
    </message>
    <message>
        <source>Uncorrect Device ID</source>
        <translation>ID dispositivo non corretto</translation>
    </message>
    <message>
        <source>Device ID already used</source>
        <translation>ID dispositivo già in uso</translation>
    </message>
    <message>
        <source>Uncorrect Device IP</source>
        <translation>IP dispositivo non corretto</translation>
    </message>
    <message>
        <source>Device IP already used</source>
        <translation>IP dispositivo già in uso</translation>
    </message>
    <message>
        <source>Device Description too long, it will be trunked (Max lenght is 31)</source>
        <translation>Descrizione del dispositivo troppo lunga, verrà troncata (lunghezza massima 31)</translation>
    </message>
    <message>
        <source>Device Description cannot be empty</source>
        <translation>La descrizione del dispositivo non può essere vuota</translation>
    </message>
    <message>
        <source>Device Description already used</source>
        <translation>Descrizione del dispositivo già in uso</translation>
    </message>
    <message>
        <source>System restored from backup completed</source>
        <translation>Ripristino dell&apos;impianto dal backup completato</translation>
    </message>
    <message>
        <source>It&apos;s recommended to remake a backup of the system since you&apos;ve replaced one device.</source>
        <translation>Si consiglia di rifare il backup dell&apos;impianto, dato che è stato sostituito un dispositivo.</translation>
    </message>
    <message>
        <source>The language was not changed: %1 could not be written.</source>
        <translation>La lingua non è stata cambiata: impossibile scrivere %1.</translation>
    </message>
    <message>
        <source>The language was not changed.</source>
        <translation>La lingua non è stata cambiata.</translation>
    </message>
    <message>
        <source>Waiting until no other device announces itself in bootloader mode: %1 s</source>
        <translation>Attesa che nessun altro dispositivo si annunci in modalità bootloader: %1 s</translation>
    </message>
</context>
<context>
    <name>ManageConflictsPage</name>
    <message>
        <source>Devices found:</source>
        <translation>Dispositivi trovati:</translation>
    </message>
    <message>
        <source>Please, choose an options:</source>
        <translation>Scegliere un&apos;opzione:</translation>
    </message>
    <message>
        <source>Move (or keep if already connected to) all devices to this existing site</source>
        <translation>Sposta (o mantieni se già collegati) tutti i dispositivi in questo impianto esistente</translation>
    </message>
    <message>
        <source>Remove all devices from the original site/s, and create a new site for all devices (this will disconnect any app from devices)</source>
        <translation>Rimuovi tutti i dispositivi dagli impianti di origine e crea un nuovo impianto per tutti (le app saranno scollegate dai dispositivi)</translation>
    </message>
    <message>
        <source>Please select a site to view details:</source>
        <translation>Selezionare un impianto per vederne i dati:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Manage Site/s&lt;/b&gt;</source>
        <translation>&lt;b&gt;Gestione impianti&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Devices coming from one or more sites or not yet connected to the VeVodod founds, please choose a unique site for all devices, or create a new one</source>
        <translation>Trovati dispositivi di uno o più impianti o non ancora collegati al VeVodod: scegliere un unico impianto per tutti i dispositivi, o crearne uno nuovo</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Device Description</source>
        <translation>Descrizione dispositivo</translation>
    </message>
    <message>
        <source>Type Of Device</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Linked to Site</source>
        <translation>Collegato all&apos;impianto</translation>
    </message>
    <message>
        <source>Site Description:</source>
        <translation>Descrizione impianto:</translation>
    </message>
    <message>
        <source>Site Country:</source>
        <translation>Nazione impianto:</translation>
    </message>
    <message>
        <source>Site City:</source>
        <translation>Città impianto:</translation>
    </message>
    <message>
        <source>Site Zip Code:</source>
        <translation>CAP impianto:</translation>
    </message>
    <message>
        <source>Site Street:</source>
        <translation>Indirizzo impianto:</translation>
    </message>
    <message>
        <source>(Not Connected to VeVodod)</source>
        <translation>(Non collegato a VeVodod)</translation>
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
    <message>
        <source>Certificate Not Verified!</source>
        <translation>Certificato non verificato!</translation>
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
        <source>Creating Site Report..</source>
        <translation>Creazione report dell&apos;impianto..</translation>
    </message>
    <message>
        <source>I cannot access to file!</source>
        <translation>Impossibile accedere al file!</translation>
    </message>
    <message>
        <source>Some devices failed the procedure.&lt;br&gt;See the log file for know which devices have problems:&lt;br&gt;</source>
        <translation>Alcuni dispositivi non hanno completato la procedura.&lt;br&gt;Consultare il file di log per sapere quali dispositivi hanno problemi:&lt;br&gt;</translation>
    </message>
    <message>
        <source>Creation PDF...</source>
        <translation>Creazione PDF...</translation>
    </message>
    <message>
        <source>Report Creation Completed!
 </source>
        <translation>Creazione del report completata!
 </translation>
    </message>
    <message>
        <source>The PDF report could not be written to:
%1</source>
        <translation>Non è stato possibile scrivere il report PDF in:
%1</translation>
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
        <source>Certificate Not Verified!</source>
        <translation>Certificato non verificato!</translation>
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
        <source>Error Reading Device FLASH</source>
        <translation>Errore nella lettura della FLASH del dispositivo</translation>
    </message>
    <message>
        <source>The firmware file %1 cannot be read</source>
        <translation>Il file firmware %1 non può essere letto</translation>
    </message>
    <message>
        <source>The file %1 is not a firmware file of this device</source>
        <translation>Il file %1 non è un file firmware di questo dispositivo</translation>
    </message>
    <message>
        <source>Invalid file name %1, firmware update failed</source>
        <translation>Nome file %1 non valido, aggiornamento firmware fallito</translation>
    </message>
    <message>
        <source>Error on Device id: </source>
        <translation>Errore sul dispositivo id: </translation>
    </message>
    <message>
        <source>
Description: </source>
        <translation>
Descrizione: </translation>
    </message>
    <message>
        <source>General error during the update procedure</source>
        <translation>Errore generale durante la procedura di aggiornamento</translation>
    </message>
    <message>
        <source>No device was chosen: nothing was updated.</source>
        <translation>Nessun dispositivo scelto: non è stato aggiornato nulla.</translation>
    </message>
    <message>
        <source>The device will be upgrade with FW Version : </source>
        <translation>Il dispositivo verrà aggiornato con la versione FW : </translation>
    </message>
    <message>
        <source>, are you sure to continue?</source>
        <translation>, sei sicuro di voler continuare?</translation>
    </message>
    <message>
        <source>device not found</source>
        <translation>dispositivo non trovato</translation>
    </message>
    <message>
        <source>Update Device(s) completed!</source>
        <translation>Aggiornamento dispositivi completato!</translation>
    </message>
    <message>
        <source>Please, wait...</source>
        <translation>Attendere, prego...</translation>
    </message>
    <message>
        <source>no firmware file for this model</source>
        <translation>nessun file firmware per questo modello</translation>
    </message>
    <message>
        <source>Update Device(s) completed with warning!
The following device(s) was not updated: 
</source>
        <translation>Aggiornamento dispositivi completato con avvisi!
I seguenti dispositivi non sono stati aggiornati: 
</translation>
    </message>
    <message>
        <source>FIRMWARE UPDATE FAILED: FAILURE ENTERING BOOT MODE</source>
        <translation>AGGIORNAMENTO FIRMWARE FALLITO: IMPOSSIBILE ENTRARE IN MODALITÀ BOOT</translation>
    </message>
    <message>
        <source>Error Uploading Firmware</source>
        <translation>Errore durante il caricamento del firmware</translation>
    </message>
    <message>
        <source>WAIT...</source>
        <translation>ATTENDERE...</translation>
    </message>
    <message>
        <source>The firmware update has been successfully completed</source>
        <translation>L&apos;aggiornamento del firmware è stato completato con successo</translation>
    </message>
    <message>
        <source>FIRMWARE UPDATE FAILED: check if selected file is valid</source>
        <translation>AGGIORNAMENTO FIRMWARE FALLITO: verificare che il file selezionato sia valido</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>Attendere...</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Dispositivo: </translation>
    </message>
    <message>
        <source>The device/s on the network aren&apos;t available for backup. Please update all the device/s with last firmware version.</source>
        <translation>I dispositivi in rete non sono disponibili per il backup. Aggiornare tutti i dispositivi con l&apos;ultima versione firmware.</translation>
    </message>
    <message>
        <source>not found on the network</source>
        <translation>non trovato in rete</translation>
    </message>
    <message>
        <source>settings not read</source>
        <translation>impostazioni non lette</translation>
    </message>
    <message>
        <source>backup file not received</source>
        <translation>file di backup non ricevuto</translation>
    </message>
    <message>
        <source>memories not read in bootloader mode</source>
        <translation>memorie non lette in modalità bootloader</translation>
    </message>
    <message>
        <source>System Backup failed: no device could be backed up, no backup file was written.</source>
        <translation>Backup di sistema non riuscito: non è stato possibile eseguire il backup di alcun dispositivo, nessun file di backup è stato scritto.</translation>
    </message>
    <message>
        <source>General error during the procedure</source>
        <translation>Errore generale durante la procedura</translation>
    </message>
    <message>
        <source>The devices present into the selected backup not corresponding with this system.</source>
        <translation>I dispositivi presenti nel backup selezionato non corrispondono a questo impianto.</translation>
    </message>
    <message>
        <source>DEVICE NOT FOUND</source>
        <translation>DISPOSITIVO NON TROVATO</translation>
    </message>
    <message>
        <source>The backup record is not of the model of the replacement device (%1): nothing was sent to the device.</source>
        <translation>Il record del backup non è del modello del dispositivo sostitutivo (%1): al dispositivo non è stato inviato nulla.</translation>
    </message>
    <message>
        <source> (ID = </source>
        <translation> (ID = </translation>
    </message>
    <message>
        <source>ERROR READING DEVICE EEPROM</source>
        <translation>ERRORE DI LETTURA EEPROM DEL DISPOSITIVO</translation>
    </message>
    <message>
        <source>COULDN&apos;T REPLACE BECAUSE DIFFERENT HW VERSION</source>
        <translation>IMPOSSIBILE SOSTITUIRE: VERSIONE HW DIVERSA</translation>
    </message>
    <message>
        <source>The backup record&apos;s settings image does not fit the replacement device (%1): nothing was sent to the device.</source>
        <translation>L&apos;immagine delle impostazioni del backup non è adatta al dispositivo sostitutivo (%1): al dispositivo non è stato inviato nulla.</translation>
    </message>
    <message>
        <source>General error, please try again..</source>
        <translation>Errore generale, riprovare..</translation>
    </message>
    <message>
        <source>Invalid restore file, firmware update failed</source>
        <translation>File di ripristino non valido, aggiornamento firmware fallito</translation>
    </message>
    <message>
        <source>Site settings have been found on the Norva Cloud, to maintain the correct operation please relink the device to the cloud.</source>
        <translation>Sono state trovate impostazioni dell&apos;impianto sul Norva Cloud, per mantenere il corretto funzionamento ricollegare il dispositivo al cloud.</translation>
    </message>
    <message>
        <source>Press YES for Relink Site to Norva Cloud otherwise will start the Unlink procedure (Fail this procedure may Skyvane App not working correctly)</source>
        <translation>Premere SÌ per ricollegare l&apos;impianto al Norva Cloud, altrimenti verrà avviata la procedura di scollegamento (se questa procedura fallisce l&apos;app Skyvane potrebbe non funzionare correttamente)</translation>
    </message>
    <message>
        <source>Do you want continue to restore backup (YES) or do you want abort all (NO)?</source>
        <translation>Vuoi continuare il ripristino del backup (SÌ) o annullare tutto (NO)?</translation>
    </message>
    <message>
        <source>No devices available</source>
        <translation>Nessun dispositivo disponibile</translation>
    </message>
    <message>
        <source>Checking Norva Devices...</source>
        <translation>Verifica dei dispositivi Norva...</translation>
    </message>
    <message>
        <source>There are one or more door panels with an old firmware version, please update before continuing</source>
        <translation>Uno o più posti esterni hanno un firmware vecchio, aggiornarli prima di continuare</translation>
    </message>
    <message>
        <source>One or more devices currently have the SIP client enabled, please disable the SIP client before linking devices to the Norva Cloud or update device firmware</source>
        <translation>Uno o più dispositivi hanno il client SIP abilitato: disabilitarlo prima di collegare i dispositivi al Norva Cloud, oppure aggiornare il firmware</translation>
    </message>
    <message>
        <source>ERROR READING FILE 1 TZ8102</source>
        <translation>ERRORE DI LETTURA FILE 1 TZ8102</translation>
    </message>
    <message>
        <source>ERROR READING FILE 1 TZ8106</source>
        <translation>ERRORE DI LETTURA FILE 1 TZ8106</translation>
    </message>
    <message>
        <source>ERROR READING FILE 2 TZ8102</source>
        <translation>ERRORE DI LETTURA FILE 2 TZ8102</translation>
    </message>
    <message>
        <source>ERROR READING FILE 2 TZ8106</source>
        <translation>ERRORE DI LETTURA FILE 2 TZ8106</translation>
    </message>
    <message>
        <source>ERROR WRITING DEVICE EEPROM</source>
        <translation>ERRORE DI SCRITTURA EEPROM DEL DISPOSITIVO</translation>
    </message>
    <message>
        <source>ERROR WRITING DEVICE FILE 2</source>
        <translation>ERRORE DI SCRITTURA FILE 2 DEL DISPOSITIVO</translation>
    </message>
    <message>
        <source>Sending Data to Norva Server</source>
        <translation>Invio dei dati al server Norva</translation>
    </message>
    <message>
        <source>Error Communicating with norva cloud server (</source>
        <translation>Errore di comunicazione con il server norva cloud (</translation>
    </message>
    <message>
        <source>Norva Cloud Server Response General Error</source>
        <translation>Errore generico nella risposta del server Norva Cloud</translation>
    </message>
    <message>
        <source>Saving Norva Cloud settings on the devices</source>
        <translation>Salvataggio delle impostazioni Norva Cloud nei dispositivi</translation>
    </message>
    <message>
        <source>Site is now linked to the Norva Cloud!</source>
        <translation>L&apos;impianto è ora collegato al Norva Cloud!</translation>
    </message>
    <message>
        <source>These devices of the Norva Cloud answer were not in the site report as the same model, and were left unchanged: ID </source>
        <translation>Questi dispositivi della risposta del Norva Cloud non erano nel report dell&apos;impianto con lo stesso modello e non sono stati modificati: ID </translation>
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
        <source>All devices were already disconnected from the Norva Cloud</source>
        <translation>Tutti i dispositivi erano già scollegati dal Norva Cloud</translation>
    </message>
    <message>
        <source>Devices Correctly Unlinked From the Norva Cloud</source>
        <translation>Dispositivi scollegati correttamente dal Norva Cloud</translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not an IPv4 address that a device can take. No device has been initialized.</source>
        <translation>Settings.ini: %1 = &quot;%2&quot; non è un indirizzo IPv4 assegnabile a un dispositivo. Nessun dispositivo è stato inizializzato.</translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not an IPv4 address. No device has been initialized.</source>
        <translation>Settings.ini: %1 = &quot;%2&quot; non è un indirizzo IPv4. Nessun dispositivo è stato inizializzato.</translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not a subnet mask. No device has been initialized.</source>
        <translation>Settings.ini: %1 = &quot;%2&quot; non è una subnet mask valida. Nessun dispositivo è stato inizializzato.</translation>
    </message>
    <message>
        <source>Settings.ini: %1 = &quot;%2&quot; is not a number from 0 to 65535. No device has been initialized.</source>
        <translation>Settings.ini: %1 = &quot;%2&quot; non è un numero da 0 a 65535. Nessun dispositivo è stato inizializzato.</translation>
    </message>
    <message>
        <source>The firmware file %1 was refused: %2</source>
        <translation>Il file firmware %1 è stato rifiutato: %2</translation>
    </message>
    <message>
        <source>These devices did not confirm their release: they may still be in bootloader mode, and then the next discovery will not find them.</source>
        <translation>Questi dispositivi non hanno confermato il rilascio: potrebbero essere ancora in modalità bootloader, e allora la prossima ricerca dei dispositivi non li troverà.</translation>
    </message>
    <message>
        <source>backup file too large for a system backup (%1 bytes, at most %2)</source>
        <translation>file di backup troppo grande per un backup dell&apos;impianto (%1 byte, al massimo %2)</translation>
    </message>
    <message>
        <source>INIT ERROR</source>
        <translation>ERRORE DI INIZIALIZZAZIONE</translation>
    </message>
    <message>
        <source>General error during device init process (Device MAC:</source>
        <translation>Errore generale durante l&apos;inizializzazione del dispositivo (MAC del dispositivo:</translation>
    </message>
    <message>
        <source>)  STEP: </source>
        <translation>)  PASSO: </translation>
    </message>
    <message>
        <source>UNKNOWN DEVICE (ERROR 45099)</source>
        <translation>DISPOSITIVO SCONOSCIUTO (ERRORE 45099)</translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 66</source>
        <translation>ERRORE DI CANCELLAZIONE SUL DISPOSITIVO 66</translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 65</source>
        <translation>ERRORE DI CANCELLAZIONE SUL DISPOSITIVO 65</translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 68</source>
        <translation>ERRORE DI CANCELLAZIONE SUL DISPOSITIVO 68</translation>
    </message>
    <message>
        <source>ERROR ERASING ON DEVICE 67</source>
        <translation>ERRORE DI CANCELLAZIONE SUL DISPOSITIVO 67</translation>
    </message>
    <message>
        <source>ERROR DELETING (33)</source>
        <translation>ERRORE DI ELIMINAZIONE (33)</translation>
    </message>
    <message>
        <source>ERROR DELETING (34)</source>
        <translation>ERRORE DI ELIMINAZIONE (34)</translation>
    </message>
    <message>
        <source>No already initialized Norva Devices detected!</source>
        <translation>Non è stato rilevato alcun dispositivo Norva già inizializzato!</translation>
    </message>
    <message>
        <source>Error while retrieve value of global parameters (step 1)</source>
        <translation>Errore durante la lettura dei parametri globali (passo 1)</translation>
    </message>
    <message>
        <source>Error while retrieve value of global parameters (step 2)</source>
        <translation>Errore durante la lettura dei parametri globali (passo 2)</translation>
    </message>
    <message>
        <source>UPDATING...</source>
        <translation>AGGIORNAMENTO IN CORSO...</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID dispositivo</translation>
    </message>
    <message>
        <source>Device IP</source>
        <translation>IP dispositivo</translation>
    </message>
    <message>
        <source>Attention please, there&apos;s a trouble. The following devices wasn&apos;t found: 
</source>
        <translation>Attenzione, c&apos;è un problema. I seguenti dispositivi non sono stati trovati: 
</translation>
    </message>
    <message>
        <source>And more... 
</source>
        <translation>E altri... 
</translation>
    </message>
    <message>
        <source>General error (E)</source>
        <translation>Errore generale (E)</translation>
    </message>
    <message>
        <source>General error (M|L)</source>
        <translation>Errore generale (M|L)</translation>
    </message>
    <message>
        <source>DEVICE NOT FOUND ON CHECKS</source>
        <translation>DISPOSITIVO NON TROVATO DURANTE LE VERIFICHE</translation>
    </message>
    <message>
        <source>Another device answered in bootloader mode in place of these devices; nothing of it was kept:</source>
        <translation>Un altro dispositivo ha risposto in modalità bootloader al posto di questi dispositivi; nulla di ciò che ha inviato è stato conservato:</translation>
    </message>
    <message>
        <source>These devices were not done because a device in bootloader mode kept announcing itself:</source>
        <translation>Questi dispositivi non sono stati elaborati perché un dispositivo in modalità bootloader ha continuato ad annunciarsi:</translation>
    </message>
    <message>
        <source>not done: a device in bootloader mode kept announcing itself and could have answered in its place</source>
        <translation>non elaborato: un dispositivo in modalità bootloader ha continuato ad annunciarsi e avrebbe potuto rispondere al suo posto</translation>
    </message>
    <message>
        <source>another device answered in bootloader mode in its place (the settings image read names the MAC address %1): nothing of it was kept</source>
        <translation>un altro dispositivo ha risposto in modalità bootloader al suo posto (l&apos;immagine delle impostazioni letta indica l&apos;indirizzo MAC %1): nulla è stato conservato</translation>
    </message>
    <message>
        <source>its backup record (MAC %1) holds another device&apos;s memories (the record&apos;s settings image names the MAC address %2): nothing was written to the device</source>
        <translation>il suo record di backup (MAC %1) contiene le memorie di un altro dispositivo (l&apos;immagine delle impostazioni del record indica l&apos;indirizzo MAC %2): nulla è stato scritto nel dispositivo</translation>
    </message>
</context>
<context>
    <name>OptionDialogFrame</name>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>The device settings has been modified.</source>
        <translation>Le impostazioni del dispositivo sono state modificate.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Salvare le modifiche?</translation>
    </message>
</context>
<context>
    <name>OutdoorPanelDialogFrame</name>
    <message>
        <source>PLEASE, SET GATEWAY IP ADDRESS</source>
        <translation>PER FAVORE, IMPOSTA L&apos;INDIRIZZO IP DEL GATEWAY</translation>
    </message>
    <message>
        <source>RTSP AND MEDIA PREVIEW FEATURE OF SIP CANNOT BE ENABLED AT SAME TIME, PLEASE DISABLE ONE</source>
        <translation>RTSP E ANTEPRIMA MEDIA DEL SIP NON POSSONO ESSERE ABILITATI INSIEME, DISABILITANE UNO</translation>
    </message>
    <message>
        <source>PLEASE, SET DNS IP ADDRESS</source>
        <translation>PER FAVORE, IMPOSTA L&apos;INDIRIZZO IP DEL DNS</translation>
    </message>
    <message>
        <source>MQTT CLIENT ENABLED WITH A BROKER ADDRESS OR PORT THAT IS NOT VALID</source>
        <translation>CLIENT MQTT ABILITATO CON INDIRIZZO O PORTA DEL BROKER NON VALIDI</translation>
    </message>
    <message>
        <source>Error Reading Settings</source>
        <translation>Errore lettura impostazioni</translation>
    </message>
    <message>
        <source>The device settings has been modified.</source>
        <translation>Le impostazioni del dispositivo sono state modificate.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Vuoi salvare le modifiche?</translation>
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
    <name>ProgramEntry</name>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>The Lumaq Revura is already running!</source>
        <translation>Lumaq Revura è già in esecuzione!</translation>
    </message>
    <message>
        <source>No enabled netowrk card detected, the application will be closed</source>
        <translation>Nessuna scheda di rete abilitata rilevata, il programma verrà chiuso</translation>
    </message>
    <message>
        <source>Please run the program with amministrative privileges</source>
        <translation>Avviare il programma con i privilegi di amministratore</translation>
    </message>
    <message>
        <source>DEVICES CONFIGURATION FILE IS CORRUPTED, THE APPLICATION WILL BE CLOSED</source>
        <translation>IL FILE DI CONFIGURAZIONE DEI DISPOSITIVI È DANNEGGIATO, IL PROGRAMMA VERRÀ CHIUSO</translation>
    </message>
    <message>
        <source>The Lumaq Revura does not start: it cannot make sure that no other copy of it runs on this PC.
%1.
Remove what is at that name, then start the program again.</source>
        <translation>Lumaq Revura non si avvia: non può verificare che nessun&apos;altra sua copia sia in esecuzione su questo PC.
%1.
Rimuovere ciò che si trova con quel nome, poi avviare di nuovo il programma.</translation>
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
    <message>
        <source>Apt No. cannot be blank</source>
        <translation>Il N. app. non può essere vuoto</translation>
    </message>
    <message>
        <source>Apt No. contains forbidden characters</source>
        <translation>Il N. app. contiene caratteri non ammessi</translation>
    </message>
    <message>
        <source>Apt No. can&apos;t start with a &apos;0&apos;, please update fw</source>
        <translation>Il N. app. non può iniziare con &apos;0&apos;, aggiornare il fw</translation>
    </message>
    <message>
        <source>Apt No. must be 1 to 6 characters</source>
        <translation>Il N. app. deve avere da 1 a 6 caratteri</translation>
    </message>
    <message>
        <source>Apt No. already used</source>
        <translation>N. app. già in uso</translation>
    </message>
    <message>
        <source>Name must be at 1 to 31 characters</source>
        <translation>Il nome deve avere da 1 a 31 caratteri</translation>
    </message>
    <message>
        <source>Name already used</source>
        <translation>Nome già in uso</translation>
    </message>
    <message>
        <source>Name cannot be blank</source>
        <translation>Il nome non può essere vuoto</translation>
    </message>
</context>
<context>
    <name>RunStateNotice</name>
    <message>
        <source>every user may write it</source>
        <translation>ogni utente può scriverci</translation>
    </message>
    <message>
        <source>it belongs to the user %1</source>
        <translation>appartiene all&apos;utente %1</translation>
    </message>
    <message>
        <source>an ACL lets the user %1 write it</source>
        <translation>un&apos;ACL permette all&apos;utente %1 di scriverci</translation>
    </message>
    <message>
        <source>an ACL lets the group %1 write it</source>
        <translation>un&apos;ACL permette al gruppo %1 di scriverci</translation>
    </message>
    <message>
        <source>its group %1 may write it</source>
        <translation>il suo gruppo %1 può scriverci</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>The program keeps its record of the devices it puts into bootloader mode in its folder %1, but the folder %2 on the way to it can be changed by another user (%3), so the program cannot trust that record. What this costs: a device left in bootloader mode by a run of the program that was killed or lost its power is not released by the next run (it stays there until its own time-out, some minutes), and the first firmware update, backup, restore or replacement of every run first waits about %4 seconds for what an earlier run may have left on its way over the network.
To avoid it, start the program with a program folder that only you or root can change, all the way down to it (for example a folder made with &quot;mkdir -m 700&quot; in your home folder, given in LUMAQ_PROGRAM_DIR).</source>
        <translation>Il programma tiene nella sua cartella %1 la registrazione dei dispositivi che mette in modalità bootloader, ma la cartella %2 lungo il percorso può essere modificata da un altro utente (%3), quindi il programma non può fidarsi di quella registrazione. Che cosa comporta: un dispositivo lasciato in modalità bootloader da un&apos;esecuzione del programma terminata a forza o rimasta senza corrente non viene rilasciato dall&apos;esecuzione successiva (vi resta fino al suo timeout, alcuni minuti), e il primo aggiornamento firmware, backup, ripristino o sostituzione di ogni esecuzione attende prima circa %4 secondi ciò che un&apos;esecuzione precedente può aver lasciato in viaggio sulla rete.
Per evitarlo, avviare il programma con una cartella del programma che solo l&apos;utente o root possono modificare lungo tutto il percorso (per esempio una cartella creata con &quot;mkdir -m 700&quot; nella propria cartella home, indicata in LUMAQ_PROGRAM_DIR).</translation>
    </message>
</context>
<context>
    <name>SettingsFileNotice</name>
    <message>
        <source>%1 holds lines that cannot be read as settings, and the program never writes over such a file.</source>
        <translation>%1 contiene righe che non possono essere lette come impostazioni, e il programma non sovrascrive mai un file simile.</translation>
    </message>
    <message>
        <source>The program does not use %1: %2</source>
        <translation>Il programma non usa %1: %2</translation>
    </message>
    <message>
        <source>To mend it, remove what is at that name: the program then makes the file anew.</source>
        <translation>Per rimediare, rimuovere ciò che si trova con quel nome: il programma crea poi di nuovo il file.</translation>
    </message>
    <message>
        <source>To mend it, make the file readable or delete it: the program then makes it anew with its defaults.</source>
        <translation>Per rimediare, rendere il file leggibile o eliminarlo: il programma lo crea poi di nuovo con i valori predefiniti.</translation>
    </message>
    <message>
        <source>To mend it, correct the file or delete it: the program then makes it anew with its defaults.</source>
        <translation>Per rimediare, correggere il file o eliminarlo: il programma lo crea poi di nuovo con i valori predefiniti.</translation>
    </message>
    <message>
        <source>To mend it, delete the file: the program then makes it anew with its defaults.</source>
        <translation>Per rimediare, eliminare il file: il programma lo crea poi di nuovo con i valori predefiniti.</translation>
    </message>
    <message>
        <source>Meanwhile the program keeps the language it is shown in, and the language cannot be changed.</source>
        <translation>Nel frattempo il programma resta nella lingua in cui è mostrato, e la lingua non può essere cambiata.</translation>
    </message>
    <message>
        <source>Meanwhile the program uses the settings it could read and the default of every other one, and the preferences cannot be saved.</source>
        <translation>Nel frattempo il programma usa le impostazioni che ha potuto leggere e il valore predefinito di tutte le altre, e le preferenze non possono essere salvate.</translation>
    </message>
    <message>
        <source>Meanwhile the program uses the default of every setting, and the preferences cannot be saved.</source>
        <translation>Nel frattempo il programma usa il valore predefinito di ogni impostazione, e le preferenze non possono essere salvate.</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
</context>
<context>
    <name>SingleInstanceGuard</name>
    <message>
        <source>%1 is a link, which is not followed</source>
        <translation>%1 è un collegamento, che non viene seguito</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>impossibile aprire %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 non è un file</translation>
    </message>
    <message>
        <source>%1 keeps being replaced</source>
        <translation>%1 continua a essere sostituito</translation>
    </message>
    <message>
        <source>cannot lock %1: %2</source>
        <translation>impossibile bloccare %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 non è una cartella</translation>
    </message>
    <message>
        <source>%1 is a folder that other users can change</source>
        <translation>%1 è una cartella che altri utenti possono modificare</translation>
    </message>
    <message>
        <source>cannot make %1: %2</source>
        <translation>impossibile creare %1: %2</translation>
    </message>
    <message>
        <source>%1 can be opened by other users</source>
        <translation>%1 può essere aperto da altri utenti</translation>
    </message>
    <message>
        <source>only a program started as root can hold %1</source>
        <translation>solo un programma avviato come root può tenere %1</translation>
    </message>
</context>
<context>
    <name>VideoIntercomDialog</name>
    <message>
        <source>Ring Tone 1</source>
        <translation>Suoneria 1</translation>
    </message>
    <message>
        <source>Ring Tone 2</source>
        <translation>Suoneria 2</translation>
    </message>
    <message>
        <source>Ring Tone 3</source>
        <translation>Suoneria 3</translation>
    </message>
    <message>
        <source>Ring Tone 4</source>
        <translation>Suoneria 4</translation>
    </message>
    <message>
        <source>Ring Tone 5</source>
        <translation>Suoneria 5</translation>
    </message>
    <message>
        <source>Ring Tone 6</source>
        <translation>Suoneria 6</translation>
    </message>
    <message>
        <source>Ring Tone 7</source>
        <translation>Suoneria 7</translation>
    </message>
    <message>
        <source>Ring Tone 8</source>
        <translation>Suoneria 8</translation>
    </message>
    <message>
        <source>Ring Tone 9</source>
        <translation>Suoneria 9</translation>
    </message>
    <message>
        <source>Ring Tone 10</source>
        <translation>Suoneria 10</translation>
    </message>
    <message>
        <source>HEATING</source>
        <translation>RISCALDAMENTO</translation>
    </message>
    <message>
        <source>COOLING</source>
        <translation>RAFFRESCAMENTO</translation>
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
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>Infinito</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ore</translation>
    </message>
    <message>
        <source>Error Reading Settings</source>
        <translation>Errore lettura impostazioni</translation>
    </message>
    <message>
        <source>TOPIC LEN MUST BE </source>
        <translation>IL TOPIC DEVE ESSERE LUNGO </translation>
    </message>
</context>
<context>
    <name>Wizard__LinkSiteToNorvaCloud</name>
    <message>
        <source>Link Site To Norva Cloud</source>
        <translation>Collega impianto al Norva Cloud</translation>
    </message>
</context>
<context>
    <name>form_NorvaPDFReport</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Video Intercoms</source>
        <translation>Videocitofoni</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servizi (Rubrica)</translation>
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
        <source>Ringtone Repeater</source>
        <translation>Ripetitore Suoneria</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>SIP Settings</source>
        <translation>Impostazioni SIP</translation>
    </message>
    <message>
        <source>Intercoms</source>
        <translation>Citofoni (Rubrica)</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Telecamere (Rubrica)</translation>
    </message>
    <message>
        <source>Web Service</source>
        <translation>Web Service</translation>
    </message>
    <message>
        <source>Thermostat</source>
        <translation>Thermostato</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Please insert the options you want show into the installation report&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Seleziona le informazioni da includere nel report&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Speaker units</source>
        <translation>Posti Esterni (8107/8109/8101)</translation>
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
        <source>Outcoming call</source>
        <translation>Chiamata uscente</translation>
    </message>
    <message>
        <source>Wiegand</source>
        <translation>Wiegand</translation>
    </message>
    <message>
        <source>Digital call panels</source>
        <translation>Posti Esterni (8102/8106)</translation>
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
        <source>Relay Module</source>
        <translation>Modulo Relè</translation>
    </message>
    <message>
        <source>Relays</source>
        <translation>Relè</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Ingressi</translation>
    </message>
    <message>
        <source>Skyhold</source>
        <translation>Skyhold</translation>
    </message>
    <message>
        <source>Create Report</source>
        <translation>Crea Report</translation>
    </message>
    <message>
        <source>Audio Intercoms</source>
        <translation>Citofoni</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtri</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Deseleziona Tutto</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona Tutto</translation>
    </message>
    <message>
        <source> - Noise attenuation&lt;br&gt; - Keep Alive&lt;br&gt; - Languages</source>
        <translation> - Attenuazione del Rumore&lt;br&gt; - Keep Alive&lt;br&gt; - Lingue</translation>
    </message>
    <message>
        <source> - Languages</source>
        <translation> - Lingue</translation>
    </message>
    <message>
        <source> - Languages&lt;br&gt; - UI Style</source>
        <translation> - Lingue&lt;br&gt; - Stile UI</translation>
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
    <message>
        <source>The preferences could not be saved to %1. Check that this file and its folder can be written, then save again.</source>
        <translation>Impossibile salvare le preferenze in %1. Verificare che il file e la sua cartella siano scrivibili, poi salvare di nuovo.</translation>
    </message>
    <message>
        <source>The preferences could not be saved.</source>
        <translation>Impossibile salvare le preferenze.</translation>
    </message>
</context>
<context>
    <name>form_backup_choose_on_application_startup</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Please select an action:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Selezionare un&apos;azione:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Restore All System</source>
        <translation>Ripristina tutto l&apos;impianto</translation>
    </message>
    <message>
        <source>Restore Specific Devices</source>
        <translation>Ripristina dispositivi specifici</translation>
    </message>
    <message>
        <source>Restore All System (Fast)</source>
        <translation>Ripristina tutto l&apos;impianto (veloce)</translation>
    </message>
    <message>
        <source>Restore Specific Devices (Fast)</source>
        <translation>Ripristina dispositivi specifici (veloce)</translation>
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
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Lumaq Backup</source>
        <translation>Lumaq Backup</translation>
    </message>
</context>
<context>
    <name>form_backup_system</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELECT THE PATH OF YOUR BACKUP FILE &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA DOVE SALVARE IL BACKUP &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;AND PRESS &amp;quot;CREATE&amp;quot; BUTTON&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;E PREMI IL PULSANTE &amp;quot;CREA&amp;quot;&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleziona cartella</translation>
    </message>
    <message>
        <source>Create System Backup</source>
        <translation>Crea backup dell&apos;impianto</translation>
    </message>
    <message>
        <source>Lumaq Backup System</source>
        <translation>Lumaq Backup impianto</translation>
    </message>
    <message>
        <source>Save System Backup File</source>
        <translation>Salva file di backup dell&apos;impianto</translation>
    </message>
    <message>
        <source>Lumaq System Backup Files (*.sbk)</source>
        <translation>File di backup impianto Lumaq (*.sbk)</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>System Backup completed</source>
        <translation>Backup dell&apos;impianto completato</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossibile scrivere %1</translation>
    </message>
    <message>
        <source>Do you want to save the backup in another file?</source>
        <translation>Vuoi salvare il backup in un altro file?</translation>
    </message>
</context>
<context>
    <name>form_backup_viewer</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA IL BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Select (.sbk) File</source>
        <translation>Seleziona file (.sbk)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;DEVICE(s) INSIDE THIS BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;DISPOSITIVI IN QUESTO BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <source>Order by Model</source>
        <translation>Ordina per modello</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Lumaq Backup Viewer</source>
        <translation>Lumaq Visualizzatore backup</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_audio_intercom</name>
    <message>
        <source>Intercom Settings</source>
        <translation>Impostazioni Citofono</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>dns_or_gateway_warnings</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>IMPOSTAZIONI AUDIO</translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation>Attenuazione Rumore</translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation>Numero Di Squilli:</translation>
    </message>
    <message>
        <source>Ringtone:</source>
        <translation>Suoneria:</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>ALTRO</translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation>Tempo Privacy:</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>PULSANTI</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>APRI</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E SQUILLO</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>SIP</source>
        <translation>SIP</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation>IMPOSTAZIONI AMMINISTRATORE</translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation>Password admin:</translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation>LA PASSWORD AMMINISTRATORE DEVE ESSERE NUMERICA DI 4 CIFRE</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_intercom</name>
    <message>
        <source>Intercom Settings</source>
        <translation>Impostazioni Citofono</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>dns_or_gateway_warnings</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>IMPOSTAZIONI AUDIO</translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation>Attenuazione Rumore</translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation>Numero Di Squilli:</translation>
    </message>
    <message>
        <source>Ringtone:</source>
        <translation>Suoneria:</translation>
    </message>
    <message>
        <source>Camera Recall With Mic Muted</source>
        <translation>Richiamo Telecamera Con Microfono Muto</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>ALTRO</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>UI Style:</source>
        <translation>Stile UI:</translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation>Tempo Privacy:</translation>
    </message>
    <message>
        <source>MIRTA SETTINGS</source>
        <translation>IMPOSTAZIONI MIRTA</translation>
    </message>
    <message>
        <source>Enable MIRTA Menu</source>
        <translation>Abilita Menu MIRTA</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>PULSANTI</translation>
    </message>
    <message>
        <source>PRIVACY</source>
        <translation>PRIVACY</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E SQUILLO</translation>
    </message>
    <message>
        <source>SERVICE</source>
        <translation>SERVIZIO</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>APRI</translation>
    </message>
    <message>
        <source>RECALL</source>
        <translation>RICHIAMO</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation>OUT1</translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation>OUT2</translation>
    </message>
    <message>
        <source>SIP</source>
        <translation>SIP</translation>
    </message>
    <message>
        <source>INTERCOMS</source>
        <translation>CITOFONI</translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation>TELECAMERE</translation>
    </message>
    <message>
        <source>SERVICES</source>
        <translation>SERVIZI</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation>IMPOSTAZIONI AMMINISTRATORE</translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation>Password admin:</translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation>LA PASSWORD AMMINISTRATORE DEVE ESSERE NUMERICA DI 4 CIFRE</translation>
    </message>
    <message>
        <source>BINDING CODE</source>
        <translation>CODICE DI ASSOCIAZIONE</translation>
    </message>
    <message>
        <source>LABEL_BINDING_CODE_LEN_ERROR</source>
        <translation>LABEL_BINDING_CODE_LEN_ERROR</translation>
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
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>TOPIC LEN MUST BE </source>
        <translation>IL TOPIC DEVE ESSERE LUNGO </translation>
    </message>
</context>
<context>
    <name>form_change_device_options_intercom_8116</name>
    <message>
        <source>Intercom Settings</source>
        <translation>Impostazioni Citofono</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>dns_or_gateway_warnings</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>TZ8135 BUS SETTINGS</source>
        <translation>IMPOSTAZIONI BUS TZ8135</translation>
    </message>
    <message>
        <source>Videophone Address:</source>
        <translation>Indirizzo videocitofono:</translation>
    </message>
    <message>
        <source>Extension Number:</source>
        <translation>Numero interno:</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>IMPOSTAZIONI AUDIO</translation>
    </message>
    <message>
        <source>Camera Recall With Mic Muted</source>
        <translation>Richiamo con microfono muto</translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation>Attenuazione Rumore</translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation>Numero di squilli:</translation>
    </message>
    <message>
        <source>Ringtone Cameras:</source>
        <translation>Suoneria telecamere:</translation>
    </message>
    <message>
        <source>Ringtone Intercoms:</source>
        <translation>Suoneria interni:</translation>
    </message>
    <message>
        <source>Ringtone Local:</source>
        <translation>Suoneria locale:</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>ALTRO</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>UI Style:</source>
        <translation>Stile UI:</translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation>Durata privacy:</translation>
    </message>
    <message>
        <source>MIRTA SETTINGS</source>
        <translation>IMPOSTAZIONI MIRTA</translation>
    </message>
    <message>
        <source>Enable MIRTA Menu</source>
        <translation>Abilita menu MIRTA</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>PULSANTI</translation>
    </message>
    <message>
        <source>PRIVACY</source>
        <translation>PRIVACY</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E SQUILLO</translation>
    </message>
    <message>
        <source>SERVICE</source>
        <translation>SERVIZIO</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>APRIPORTA</translation>
    </message>
    <message>
        <source>RECALL</source>
        <translation>RICHIAMO</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation>OUT1</translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation>OUT2</translation>
    </message>
    <message>
        <source>ADDRESS_BOOK</source>
        <translation>RUBRICA</translation>
    </message>
    <message>
        <source>INTERCOMS</source>
        <translation>INTERNI</translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation>TELECAMERE</translation>
    </message>
    <message>
        <source>SERVICES</source>
        <translation>SERVIZI</translation>
    </message>
    <message>
        <source>WEB PAGES</source>
        <translation>PAGINE WEB</translation>
    </message>
    <message>
        <source>THERMOSTAT</source>
        <translation>TERMOSTATO</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation>IMPOSTAZIONI AMMINISTRATORE</translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation>Password admin:</translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation>LA PASSWORD AMMINISTRATORE DEVE ESSERE NUMERICA E DI 4 CIFRE</translation>
    </message>
    <message>
        <source>BINDING CODE</source>
        <translation>CODICE DI ASSOCIAZIONE</translation>
    </message>
    <message>
        <source>LABEL_BINDING_CODE_LEN_ERROR</source>
        <translation>LABEL_BINDING_CODE_LEN_ERROR</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_intercom_8117</name>
    <message>
        <source>Intercom Settings</source>
        <translation>Impostazioni Citofono</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>dns_or_gateway_warnings</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>AUDIO SETTINGS</source>
        <translation>IMPOSTAZIONI AUDIO</translation>
    </message>
    <message>
        <source>Camera Recall With Mic Muted</source>
        <translation>Richiamo con microfono muto</translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation>Attenuazione Rumore</translation>
    </message>
    <message>
        <source>Number Of Rings:</source>
        <translation>Numero di squilli:</translation>
    </message>
    <message>
        <source>Ringtone Cameras:</source>
        <translation>Suoneria telecamere:</translation>
    </message>
    <message>
        <source>Ringtone Intercoms:</source>
        <translation>Suoneria interni:</translation>
    </message>
    <message>
        <source>Ringtone Local:</source>
        <translation>Suoneria locale:</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>ALTRO</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>UI Style:</source>
        <translation>Stile UI:</translation>
    </message>
    <message>
        <source>Privacy Time:</source>
        <translation>Durata privacy:</translation>
    </message>
    <message>
        <source>MIRTA SETTINGS</source>
        <translation>IMPOSTAZIONI MIRTA</translation>
    </message>
    <message>
        <source>Enable MIRTA Menu</source>
        <translation>Abilita menu MIRTA</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>PULSANTI</translation>
    </message>
    <message>
        <source>PRIVACY</source>
        <translation>PRIVACY</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E SQUILLO</translation>
    </message>
    <message>
        <source>SERVICE</source>
        <translation>SERVIZIO</translation>
    </message>
    <message>
        <source>OPEN</source>
        <translation>APRIPORTA</translation>
    </message>
    <message>
        <source>RECALL</source>
        <translation>RICHIAMO</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation>OUT1</translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation>OUT2</translation>
    </message>
    <message>
        <source>ADDRESS_BOOKS</source>
        <translation>RUBRICHE</translation>
    </message>
    <message>
        <source>INTERCOMS</source>
        <translation>INTERNI</translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation>TELECAMERE</translation>
    </message>
    <message>
        <source>SERVICES</source>
        <translation>SERVIZI</translation>
    </message>
    <message>
        <source>WEB PAGES</source>
        <translation>PAGINE WEB</translation>
    </message>
    <message>
        <source>THERMOSTAT</source>
        <translation>TERMOSTATO</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>ADMIN SETTINGS</source>
        <translation>IMPOSTAZIONI AMMINISTRATORE</translation>
    </message>
    <message>
        <source>Admin Password:</source>
        <translation>Password admin:</translation>
    </message>
    <message>
        <source>ADMIN PASSWORD MUST BE NUMERICAL AND LEN MUST BE 4</source>
        <translation>LA PASSWORD AMMINISTRATORE DEVE ESSERE NUMERICA E DI 4 CIFRE</translation>
    </message>
    <message>
        <source>BINDING CODE</source>
        <translation>CODICE DI ASSOCIAZIONE</translation>
    </message>
    <message>
        <source>LABEL_BINDING_CODE_LEN_ERROR</source>
        <translation>LABEL_BINDING_CODE_LEN_ERROR</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_io_module_8127</name>
    <message>
        <source>I/O Module Settings</source>
        <translation>Impostazioni modulo I/O</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>OUT1</source>
        <translation>OUT1</translation>
    </message>
    <message>
        <source>OUT2</source>
        <translation>OUT2</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>SKYHOLD</source>
        <translation>SKYHOLD</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation>Client MQTT</translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation>ABILITA CLIENT MQTT</translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation>IP broker MQTT</translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation>IP NON VALIDO</translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation>Porta di ascolto broker MQTT</translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation>PORTA DI ASCOLTO NON VALIDA</translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation>Nome topic MQTT del dispositivo</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_ip_interface_8128</name>
    <message>
        <source>8128 settings</source>
        <translation>Impostazioni 8128</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8101</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation>Impostazioni Posto Esterno</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>avvisi_dns_o_gateway</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>CHIAMATA IN USCITA (SCEGLI UN&apos;OPZIONE)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>PULSANTI</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E CHIAMATA</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESSI</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation>WIEGAND</translation>
    </message>
    <message>
        <source>USERS</source>
        <translation>UTENTI</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>SIP</source>
        <translation>SIP</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation>Client MQTT</translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation>ABILITA CLIENT MQTT</translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation>IP Broker MQTT</translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation>IP NON VALIDO</translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation>Porta di Ascolto Broker MQTT</translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation>PORTA DI ASCOLTO NON VALIDA</translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation>Nome Topic MQTT del Dispositivo</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8102</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation>Impostazioni Posto Esterno</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALI</translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>CHIAMATA IN USCITA (SELEZIONA UN&apos;OPZIONE)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>APT</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E SQUILLO</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>CONTROLLO
ACCESSI</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation>WIEGAND</translation>
    </message>
    <message>
        <source>USERS</source>
        <translation>UTENTI</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>CODES</source>
        <translation>CODICI</translation>
    </message>
    <message>
        <source>SIP</source>
        <translation>SIP</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>ADV.</translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation>Client MQTT</translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation>ABILITA CLIENT MQTT</translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation>IP Broker MQTT</translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation>IP NON VALIDO</translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation>Porta di Ascolto Broker MQTT</translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation>PORTA DI ASCOLTO NON VALIDA</translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation>Nome Topic MQTT del Dispositivo</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>dns_or_gateway_warnings</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8106</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation>Impostazioni Posto Esterno</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALI</translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>CHIAMATA IN USCITA (SELEZIONA UN&apos;OPZIONE)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>APT</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E SQUILLO</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>CONTROLLO
ACCESSI</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation>WIEGAND</translation>
    </message>
    <message>
        <source>USERS</source>
        <translation>UTENTI</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>CODES</source>
        <translation>CODICI</translation>
    </message>
    <message>
        <source>SIP</source>
        <translation>SIP</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>ADV.</translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation>Client MQTT</translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation>ABILITA CLIENT MQTT</translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation>IP Broker MQTT</translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation>IP NON VALIDO</translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation>Porta di Ascolto Broker MQTT</translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation>PORTA DI ASCOLTO NON VALIDA</translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation>Nome Topic MQTT del Dispositivo</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>dns_or_gateway_warnings</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8107</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation>Impostazioni Posto Esterno</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>avvisi_dns_o_gateway</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>CHIAMATA IN USCITA (SCEGLI UN&apos;OPZIONE)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>PULSANTI</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E CHIAMATA</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESSI</translation>
    </message>
    <message>
        <source>USERS</source>
        <translation>UTENTI</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>SIP</source>
        <translation>SIP</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation>Client MQTT</translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation>ABILITA CLIENT MQTT</translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation>IP Broker MQTT</translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation>IP NON VALIDO</translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation>Porta di Ascolto Broker MQTT</translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation>PORTA DI ASCOLTO NON VALIDA</translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation>Nome Topic MQTT del Dispositivo</translation>
    </message>
    <message>
        <source>RTSP
HTTP</source>
        <translation>RTSP
HTTP</translation>
    </message>
</context>
<context>
    <name>form_change_device_options_pdc_8109</name>
    <message>
        <source>Outdoor Panel Settings</source>
        <translation>Impostazioni Posto Esterno</translation>
    </message>
    <message>
        <source>dns_or_gateway_warnings</source>
        <translation>avvisi_dns_o_gateway</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERALE</translation>
    </message>
    <message>
        <source>OUTGOING_CALL_STARTED__ACTION</source>
        <translation>CHIAMATA IN USCITA (SCEGLI UN&apos;OPZIONE)</translation>
    </message>
    <message>
        <source>BUTTONS</source>
        <translation>PULSANTI</translation>
    </message>
    <message>
        <source>INPUTS</source>
        <translation>INGRESSI</translation>
    </message>
    <message>
        <source>IN1</source>
        <translation>IN1</translation>
    </message>
    <message>
        <source>IN STANDBY</source>
        <translation>IN STANDBY</translation>
    </message>
    <message>
        <source>IN CONVERSATION AND RINGING</source>
        <translation>IN CONVERSAZIONE E CHIAMATA</translation>
    </message>
    <message>
        <source>IN2</source>
        <translation>IN2</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>ACC_CTRL</source>
        <translation>ACCESSI</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation>WIEGAND</translation>
    </message>
    <message>
        <source>USERS</source>
        <translation>UTENTI</translation>
    </message>
    <message>
        <source>RFID</source>
        <translation>RFID</translation>
    </message>
    <message>
        <source>SIP</source>
        <translation>SIP</translation>
    </message>
    <message>
        <source>ADV.</source>
        <translation>AVANZ.</translation>
    </message>
    <message>
        <source>MQTT Client</source>
        <translation>Client MQTT</translation>
    </message>
    <message>
        <source>ENABLE MQTT CLIENT</source>
        <translation>ABILITA CLIENT MQTT</translation>
    </message>
    <message>
        <source>MQTT Broker IP</source>
        <translation>IP Broker MQTT</translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation>IP NON VALIDO</translation>
    </message>
    <message>
        <source>MQTT Broker Listen Port</source>
        <translation>Porta di Ascolto Broker MQTT</translation>
    </message>
    <message>
        <source>LISTEN PORT NOT VALID</source>
        <translation>PORTA DI ASCOLTO NON VALIDA</translation>
    </message>
    <message>
        <source>MQTT Device Topic Name</source>
        <translation>Nome Topic MQTT del Dispositivo</translation>
    </message>
    <message>
        <source>RTSP
HTTP</source>
        <translation>RTSP
HTTP</translation>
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
        <translation>Utente:</translation>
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
    <name>form_replace_device</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Select (.sbk) File</source>
        <translation>Seleziona file (.sbk)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA IL BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE DEVICE YOU WANT TO REPLACE FROM BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA DAL BACKUP IL DISPOSITIVO DA SOSTITUIRE:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <source>Order by Model</source>
        <translation>Ordina per modello</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE DEVICE YOU WANT TO REPLACE :&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA IL DISPOSITIVO SOSTITUTIVO :&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>Lumaq Restore Backup</source>
        <translation>Lumaq Ripristino backup</translation>
    </message>
    <message>
        <source> - Select any device
 </source>
        <translation> - Seleziona un dispositivo
 </translation>
    </message>
    <message>
        <source> - Select only one device
 </source>
        <translation> - Seleziona un solo dispositivo
 </translation>
    </message>
</context>
<context>
    <name>form_report_filter</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please select the filter you want use.</source>
        <translation>Scegli il filtro da usare.</translation>
    </message>
    <message>
        <source>No Filter</source>
        <translation>Nessun filtro</translation>
    </message>
    <message>
        <source>From IP to IP</source>
        <translation>Da IP a IP</translation>
    </message>
    <message>
        <source>From ID to ID</source>
        <translation>Da ID a ID</translation>
    </message>
    <message>
        <source>Select Devices</source>
        <translation>Seleziona Dispositivi</translation>
    </message>
    <message>
        <source>The filter that you&apos;ve selected will cancel, are you sure?
</source>
        <translation>Il filtro scelto verrà annullato, continuare?
</translation>
    </message>
</context>
<context>
    <name>form_reset_one_or_more_devices</name>
    <message>
        <source>RESET ONE OR MORE DEVICE TO FACTORY DEFAULTS</source>
        <translation>RIPRISTINO DEI DISPOSITIVI ALLE IMPOSTAZIONI DI FABBRICA</translation>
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
<context>
    <name>form_restore_one_or_more_devices</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA IL BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Select (.sbk) File</source>
        <translation>Seleziona file (.sbk)</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE DEVICE YOU WANT TO RESTORE FROM BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA I DISPOSITIVI DA RIPRISTINARE DAL BACKUP:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <source>Order by Model</source>
        <translation>Ordina per modello</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Lumaq Restore Backup</source>
        <translation>Lumaq Ripristino backup</translation>
    </message>
    <message>
        <source>Please wait ...      </source>
        <translation>Attendere ...      </translation>
    </message>
    <message>
        <source>FE VERS</source>
        <translation>VERS FW</translation>
    </message>
</context>
<context>
    <name>form_restore_system_backup</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE FILE OF YOUR BACKUP&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA IL FILE DI BACKUP&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source> SYSTEM FILE AND PRESS RESTORE BUTTON</source>
        <translation> DELL&apos;IMPIANTO E PREMI RIPRISTINA</translation>
    </message>
    <message>
        <source>Select File (.sbk)</source>
        <translation>Seleziona file (.sbk)</translation>
    </message>
    <message>
        <source>Restore System Backup</source>
        <translation>Ripristina backup dell&apos;impianto</translation>
    </message>
    <message>
        <source>Lumaq Restore Backup</source>
        <translation>Lumaq Ripristino backup</translation>
    </message>
</context>
<context>
    <name>form_update_multi_devices</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>Clear </source>
        <translation>Svuota </translation>
    </message>
    <message>
        <source>Erase Devices</source>
        <translation>Cancella dispositivi</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Update Device Firmware</source>
        <translation>Aggiorna firmware dispositivo</translation>
    </message>
    <message>
        <source>Error on file(s): </source>
        <translation>Errore sui file: </translation>
    </message>
    <message>
        <source>
Device not found</source>
        <translation>
Dispositivo non trovato</translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz; *.hex;)</source>
        <translation>File di aggiornamento Norva (*.tzfw; *.tgz; *.hex;)</translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz;)</source>
        <translation>File di aggiornamento Norva (*.tzfw; *.tgz;)</translation>
    </message>
    <message>
        <source>Open Firmware Files</source>
        <translation>Apri file firmware</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>There is no device to update.</source>
        <translation>Non ci sono dispositivi da aggiornare.</translation>
    </message>
</context>
<context>
    <name>form_update_one_or_more_devices</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;PLEASE SELECT THE MODEL YOU WANT UPDATE:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;SELEZIONA IL MODELLO DA AGGIORNARE:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <source>Select All</source>
        <translation>Seleziona tutti</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Deseleziona tutti</translation>
    </message>
    <message>
        <source>Erase Device(s)</source>
        <translation>Cancella dispositivi</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Update Device Firmware</source>
        <translation>Aggiorna firmware dispositivo</translation>
    </message>
    <message>
        <source>Lumaq Revura</source>
        <translation>Lumaq Revura</translation>
    </message>
    <message>
        <source>Please select at least one device to update.</source>
        <translation>Selezionare almeno un dispositivo da aggiornare.</translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz; *.hex;)</source>
        <translation>File di aggiornamento Norva (*.tzfw; *.tgz; *.hex;)</translation>
    </message>
    <message>
        <source>Norva Update Files (*.tzfw; *.tgz;)</source>
        <translation>File di aggiornamento Norva (*.tzfw; *.tgz;)</translation>
    </message>
    <message>
        <source>Open Firmware File</source>
        <translation>Apri file firmware</translation>
    </message>
</context>
<context>
    <name>widget_8128_calibration</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>CALIBRATION</source>
        <translation>CALIBRAZIONE</translation>
    </message>
    <message>
        <source>BUS IN</source>
        <translation>BUS IN</translation>
    </message>
    <message>
        <source>DOOR ID:</source>
        <translation>ID PORTA:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>BUS OUT</source>
        <translation>BUS OUT</translation>
    </message>
    <message>
        <source>PHONE ID:</source>
        <translation>ID TELEFONO:</translation>
    </message>
    <message>
        <source>BLOCK ID:</source>
        <translation>ID BLOCCO:</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source> Calling Phone Id:</source>
        <translation> Chiamata ID telefono:</translation>
    </message>
    <message>
        <source> Calling Door Id:</source>
        <translation> Chiamata ID porta:</translation>
    </message>
    <message>
        <source>Missing answer from device</source>
        <translation>Nessuna risposta dal dispositivo</translation>
    </message>
    <message>
        <source>Device busy</source>
        <translation>Dispositivo occupato</translation>
    </message>
    <message>
        <source>Error calling TZ8129 device</source>
        <translation>Errore nella chiamata al dispositivo TZ8129</translation>
    </message>
</context>
<context>
    <name>widget_8128_video_quality</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>VIDEO QUALITY</source>
        <translation>QUALITÀ VIDEO</translation>
    </message>
    <message>
        <source>Over LAN</source>
        <translation>Su LAN</translation>
    </message>
    <message>
        <source>Over WAN</source>
        <translation>Su WAN</translation>
    </message>
</context>
<context>
    <name>widget_access_codes_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>ACCESS CODES</source>
        <translation>CODICI DI ACCESSO</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina Tutto</translation>
    </message>
    <message>
        <source>Read Settings</source>
        <translation>Leggi Impostazioni</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Salva Impostazioni</translation>
    </message>
    <message>
        <source>Access Code</source>
        <translation>Codice</translation>
    </message>
    <message>
        <source>Trig Relay</source>
        <translation>Relè Attivato</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>ADD/EDIT ACCESS CODE</source>
        <translation>AGGIUNGI/MODIFICA CODICE DI ACCESSO</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utente:</translation>
    </message>
    <message>
        <source>Access Code:</source>
        <translation>Codice di Accesso:</translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation>Abilita:</translation>
    </message>
    <message>
        <source>Relay To Trig:</source>
        <translation>Relè da Attivare:</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>avvisi</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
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
        <source>The file &quot;%1&quot; holds no rows: access codes cannot be added</source>
        <translation>Il file &quot;%1&quot; non ha righe: non si possono aggiungere codici di accesso</translation>
    </message>
    <message>
        <source>Please create at least one user first</source>
        <translation>Crea prima almeno un utente</translation>
    </message>
    <message>
        <source>Access Code contains forbidden characters</source>
        <translation>Il Codice di Accesso contiene caratteri non ammessi</translation>
    </message>
    <message>
        <source>Access Codes must be at least 3 digit</source>
        <translation>I Codici di Accesso devono avere almeno 3 cifre</translation>
    </message>
    <message>
        <source>Access Code must be 3 - 6 digits</source>
        <translation>Il Codice di Accesso deve avere da 3 a 6 cifre</translation>
    </message>
    <message>
        <source>Access Code already used</source>
        <translation>Codice di Accesso già utilizzato</translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW CODES!</source>
        <translation>NON C&apos;È PIÙ SPAZIO PER NUOVI CODICI!</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Access Codes Table?</source>
        <translation>Sei sicuro di voler eliminare la Tabella dei Codici di Accesso?</translation>
    </message>
    <message>
        <source>USER NOT FOUND</source>
        <translation>UTENTE NON TROVATO</translation>
    </message>
</context>
<context>
    <name>widget_action__accept_incoming_call_close_conversation_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>INCOMING CALL:</source>
        <translation>CHIAMATA IN ARRIVO:</translation>
    </message>
    <message>
        <source>CONVERSATION IN PROGRESS:</source>
        <translation>CONVERSAZIONE IN CORSO:</translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO ACCEPT</source>
        <translation>PREMERE QUESTO PULSANTE PER RISPONDERE</translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO CLOSE</source>
        <translation>PREMERE QUESTO PULSANTE PER CHIUDERE</translation>
    </message>
</context>
<context>
    <name>widget_action__call_apt_id_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>FLAT_ID_WARNINGS</source>
        <translation>FLAT_ID_WARNINGS</translation>
    </message>
    <message>
        <source>Call Apt. No:</source>
        <translation>Chiama App. N.:</translation>
    </message>
</context>
<context>
    <name>widget_action__call_apt_idx_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Simulate button pressure:</source>
        <translation>Simula pressione pulsante:</translation>
    </message>
    <message>
        <source>BUTTON EXT. </source>
        <translation>PULSANTE EST. </translation>
    </message>
    <message>
        <source>BUTTON INT. 1</source>
        <translation>PULSANTE INT. 1</translation>
    </message>
    <message>
        <source>BUTTON INT. 2</source>
        <translation>PULSANTE INT. 2</translation>
    </message>
</context>
<context>
    <name>widget_action__disabled_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>widget_action__enable_disable_privacy_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>widget_action__reject_incoming_call_close_conversation_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>INCOMING CALL:</source>
        <translation>CHIAMATA IN ARRIVO:</translation>
    </message>
    <message>
        <source>CONVERSATION IN PROGRESS:</source>
        <translation>CONVERSAZIONE IN CORSO:</translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO REJECT</source>
        <translation>PREMERE QUESTO PULSANTE PER RIFIUTARE</translation>
    </message>
    <message>
        <source>PRESS THIS BUTTON TO CLOSE</source>
        <translation>PREMERE QUESTO PULSANTE PER CHIUDERE</translation>
    </message>
</context>
<context>
    <name>widget_action__send_dtmf_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Send DTMF:</source>
        <translation>Invia DTMF:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation>(Richiede il client SIP abilitato)</translation>
    </message>
    <message>
        <source>(Available Only During SIP Call)</source>
        <translation>(Disponibile solo durante una chiamata SIP)</translation>
    </message>
    <message>
        <source>Description (optional):</source>
        <translation>Descrizione (facoltativa):</translation>
    </message>
</context>
<context>
    <name>widget_action__send_http_request_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Username/X-Auth:</source>
        <translation>Utente/X-Auth:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>Request Body:</source>
        <translation>Corpo della richiesta:</translation>
    </message>
    <message>
        <source>Request URL:</source>
        <translation>URL della richiesta:</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Metodo:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Login:</source>
        <translation>Accesso:</translation>
    </message>
    <message>
        <source>Description (Optional):</source>
        <translation>Descrizione (facoltativa):</translation>
    </message>
    <message>
        <source>GET</source>
        <translation>GET</translation>
    </message>
    <message>
        <source>POST</source>
        <translation>POST</translation>
    </message>
    <message>
        <source>PUT</source>
        <translation>PUT</translation>
    </message>
</context>
<context>
    <name>widget_action__send_message_to_lumaq_logger_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Testo:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>Lumaq Logger 1</source>
        <translation>Lumaq Logger 1</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Lumaq Logger 2</source>
        <translation>Lumaq Logger 2</translation>
    </message>
    <message>
        <source>Lumaq Logger 3</source>
        <translation>Lumaq Logger 3</translation>
    </message>
    <message>
        <source>Lumaq Logger 4</source>
        <translation>Lumaq Logger 4</translation>
    </message>
</context>
<context>
    <name>widget_action__start_camera_recall_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Door Panel:</source>
        <translation>Posto esterno:</translation>
    </message>
</context>
<context>
    <name>widget_action__start_camera_recall_tz8135_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Door Panel ID:</source>
        <translation>ID posto esterno:</translation>
    </message>
</context>
<context>
    <name>widget_action__start_intercom_call_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Intercom:</source>
        <translation>Citofono:</translation>
    </message>
</context>
<context>
    <name>widget_action__start_sip_call_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SIP ID To Call:</source>
        <translation>ID SIP da chiamare:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation>(Richiede il client SIP abilitato)</translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation>Descrizione dispositivo:</translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation>Abilita video</translation>
    </message>
</context>
<context>
    <name>widget_action__start_sip_direct_call_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SIP Direct IP To Call:</source>
        <translation>IP SIP da chiamare:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation>(Richiede il client SIP abilitato)</translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation>Descrizione dispositivo:</translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation>Abilita video</translation>
    </message>
    <message>
        <source>IP / IP:PORT</source>
        <translation>IP / IP:PORTA</translation>
    </message>
</context>
<context>
    <name>widget_action__trig_current_door_panel_relay_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Relay:</source>
        <translation>Relè:</translation>
    </message>
    <message>
        <source>of the current door panel.</source>
        <translation>del posto esterno corrente.</translation>
    </message>
</context>
<context>
    <name>widget_action__trig_current_door_panel_relay_tz8135_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Trig the relay of the current door panel.</source>
        <translation>Attiva il relè del posto esterno corrente.</translation>
    </message>
</context>
<context>
    <name>widget_action__trig_local_relay_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Uscita:</translation>
    </message>
    <message>
        <source>of this device.</source>
        <translation>di questo dispositivo.</translation>
    </message>
</context>
<context>
    <name>widget_action__trig_remote_relay_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Dispositivo:</translation>
    </message>
    <message>
        <source> Relay:</source>
        <translation> Relè:</translation>
    </message>
    <message>
        <source>Relay name seems to be wrong</source>
        <translation>Il nome del relè sembra errato</translation>
    </message>
    <message>
        <source>Solve</source>
        <translation>Correggi</translation>
    </message>
    <message>
        <source>Relay </source>
        <translation>Relè </translation>
    </message>
</context>
<context>
    <name>widget_action__trig_remote_relay_tz8135_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Relay ID:</source>
        <translation>ID relè:</translation>
    </message>
</context>
<context>
    <name>widget_action_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
    <message>
        <source>Trig Local Output</source>
        <translation>Attiva uscita locale</translation>
    </message>
    <message>
        <source>Trig Remote Output</source>
        <translation>Attiva uscita remota</translation>
    </message>
    <message>
        <source>Trig Current Door Panel Output</source>
        <translation>Attiva uscita posto esterno corrente</translation>
    </message>
    <message>
        <source>Start Camera Recall</source>
        <translation>Avvia richiamo telecamera</translation>
    </message>
    <message>
        <source>Start Call To Intercom</source>
        <translation>Avvia chiamata al citofono</translation>
    </message>
    <message>
        <source>Start SIP (Voip) Call</source>
        <translation>Avvia chiamata SIP (VoIP)</translation>
    </message>
    <message>
        <source>Enable/Disable Privacy Mode</source>
        <translation>Abilita/disabilita modalità privacy</translation>
    </message>
    <message>
        <source>Send DTMF</source>
        <translation>Invia DTMF</translation>
    </message>
    <message>
        <source>Accept Call / Close Conversation</source>
        <translation>Rispondi / chiudi conversazione</translation>
    </message>
    <message>
        <source>Reject Call / Close Conversation</source>
        <translation>Rifiuta / chiudi conversazione</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>Call Apt.</source>
        <translation>Chiama app.</translation>
    </message>
    <message>
        <source>Start SIP (Voip) Direct IP Call</source>
        <translation>Avvia chiamata SIP (VoIP) diretta a IP</translation>
    </message>
    <message>
        <source>Start Camera Recall (TZ8135)</source>
        <translation>Avvia richiamo telecamera (TZ8135)</translation>
    </message>
    <message>
        <source>Trig Remote Output (TZ8135)</source>
        <translation>Attiva uscita remota (TZ8135)</translation>
    </message>
    <message>
        <source>Trig Current Door Panel Output (TZ8135)</source>
        <translation>Attiva uscita P.E. corrente (TZ8135)</translation>
    </message>
    <message>
        <source>Send HTTP Request</source>
        <translation>Invia richiesta HTTP</translation>
    </message>
    <message>
        <source>ERROR NO OTHER ACTIONS AVAILABLE</source>
        <translation>ERRORE NESSUN&apos;ALTRA AZIONE DISPONIBILE</translation>
    </message>
    <message>
        <source>COMMON (NORVA)</source>
        <translation>COMUNI (NORVA)</translation>
    </message>
    <message>
        <source>THIRD PARTY</source>
        <translation>TERZE PARTI</translation>
    </message>
    <message>
        <source>This action cannot be edited: the settings read from the device are incomplete</source>
        <translation>Questa azione non può essere modificata: le impostazioni lette dal dispositivo sono incomplete</translation>
    </message>
    <message>
        <source>No devices with onboard relays available</source>
        <translation>Nessun dispositivo con relè a bordo disponibile</translation>
    </message>
    <message>
        <source>No door stations available</source>
        <translation>Nessun posto esterno disponibile</translation>
    </message>
    <message>
        <source>No intercoms available</source>
        <translation>Nessun citofono disponibile</translation>
    </message>
    <message>
        <source>type a message to send</source>
        <translation>scrivere un messaggio da inviare</translation>
    </message>
</context>
<context>
    <name>widget_address_book</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>ADDRESS BOOK</source>
        <translation>RUBRICA</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>Elements:</source>
        <translation>Elementi:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>ADD/EDIT ELEMENT</source>
        <translation>AGGIUNGI/MODIFICA ELEMENTO</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Norva Door Panel</source>
        <translation>Posto esterno Norva</translation>
    </message>
    <message>
        <source>Norva Intercom</source>
        <translation>Citofono Norva</translation>
    </message>
    <message>
        <source>Output on Norva Device</source>
        <translation>Uscita su dispositivo Norva</translation>
    </message>
    <message>
        <source>RTSP Camera</source>
        <translation>Telecamera RTSP</translation>
    </message>
    <message>
        <source>SIP (Voip) Device</source>
        <translation>Dispositivo SIP (Voip)</translation>
    </message>
    <message>
        <source>Local Output</source>
        <translation>Uscita locale</translation>
    </message>
    <message>
        <source>Web Page</source>
        <translation>Pagina web</translation>
    </message>
    <message>
        <source>SIP (Voip) Device (Direct IP)</source>
        <translation>Dispositivo SIP (Voip) (IP diretto)</translation>
    </message>
    <message>
        <source>  (Not Found)</source>
        <translation>  (Non trovato)</translation>
    </message>
    <message>
        <source>  (Output Name Changed)</source>
        <translation>  (Nome uscita cambiato)</translation>
    </message>
    <message>
        <source>&lt;b&gt;NORVA DEVICE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;PARAMETRI DISPOSITIVO NORVA&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;DEVICE NOT FOUND ON NETWORK&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;DISPOSITIVO NON TROVATO IN RETE&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>DESCRIPTION:  </source>
        <translation>DESCRIZIONE:  </translation>
    </message>
    <message>
        <source>TYPE:  DOOR PANEL</source>
        <translation>TIPO:  POSTO ESTERNO</translation>
    </message>
    <message>
        <source>TYPE:  INTERCOM</source>
        <translation>TIPO:  CITOFONO</translation>
    </message>
    <message>
        <source>&lt;b&gt;OUTPUT NAME CHANGED&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;NOME USCITA CAMBIATO&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>OUTPUT ID:  </source>
        <translation>ID USCITA:  </translation>
    </message>
    <message>
        <source>OUTPUT NAME:  </source>
        <translation>NOME USCITA:  </translation>
    </message>
    <message>
        <source>CURRENT OUTPUT NAME:  </source>
        <translation>NOME USCITA ATTUALE:  </translation>
    </message>
    <message>
        <source>&lt;b&gt;RTSP CAMERA PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;PARAMETRI TELECAMERA RTSP&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;SIP DEVICE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;PARAMETRI DISPOSITIVO SIP&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;LOCAL OUTPUT PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;PARAMETRI USCITA LOCALE&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;WEB PAGE PARAMETERS&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;PARAMETRI PAGINA WEB&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to delete address book?</source>
        <translation>Sei sicuro di voler cancellare la rubrica?</translation>
    </message>
    <message>
        <source>RTSP CAMERA URL:  </source>
        <translation>URL TELECAMERA RTSP:  </translation>
    </message>
    <message>
        <source>RTSP CAMERA DESCRIPTION:  </source>
        <translation>DESCRIZIONE TELECAMERA RTSP:  </translation>
    </message>
    <message>
        <source>RTSP CAMERA AUTHENTICATION ENABLED:  </source>
        <translation>AUTENTICAZIONE TELECAMERA RTSP ABILITATA:  </translation>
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
        <source>SIP ID:  </source>
        <translation>ID SIP:  </translation>
    </message>
    <message>
        <source>WEB PAGE URL:  </source>
        <translation>URL PAGINA WEB:  </translation>
    </message>
    <message>
        <source>WEB PAGE DESCRIPTION:  </source>
        <translation>DESCRIZIONE PAGINA WEB:  </translation>
    </message>
    <message>
        <source>WEB PAGE AUTHENTICATION ENABLED:  </source>
        <translation>AUTENTICAZIONE PAGINA WEB ABILITATA:  </translation>
    </message>
    <message>
        <source>SIP IP AND PORT:  </source>
        <translation>IP E PORTA SIP:  </translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_local_output</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Uscita:</translation>
    </message>
    <message>
        <source>of this device.</source>
        <translation>di questo dispositivo.</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>All outputs already added</source>
        <translation>Tutte le uscite sono già state aggiunte</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_norva_device_single_output</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>1. Select A Device:</source>
        <translation>1. Seleziona un dispositivo:</translation>
    </message>
    <message>
        <source>2. Select An Output:</source>
        <translation>2. Seleziona un&apos;uscita:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>No Norva devices available</source>
        <translation>Nessun dispositivo Norva disponibile</translation>
    </message>
    <message>
        <source>All outputs already added</source>
        <translation>Tutte le uscite sono già state aggiunte</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_norva_door_panel</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Available Door Panels:</source>
        <translation>Posti esterni disponibili:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Aggiungi tutti</translation>
    </message>
    <message>
        <source>All door panels already added</source>
        <translation>Tutti i posti esterni sono già stati aggiunti</translation>
    </message>
    <message>
        <source>No Norva door panels available</source>
        <translation>Nessun posto esterno Norva disponibile</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_norva_intercom</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Available Intercoms:</source>
        <translation>Citofoni disponibili:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Aggiungi tutti</translation>
    </message>
    <message>
        <source>All intercoms already added</source>
        <translation>Tutti i citofoni sono già stati aggiunti</translation>
    </message>
    <message>
        <source>No Norva intercoms available</source>
        <translation>Nessun citofono Norva disponibile</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_rtsp_camera</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Camera URL:</source>
        <translation>URL telecamera:</translation>
    </message>
    <message>
        <source>Camera Description:</source>
        <translation>Descrizione telecamera:</translation>
    </message>
    <message>
        <source>Enable Authentication</source>
        <translation>Abilita autenticazione</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Utente:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_sip_device</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SIP ID To Call:</source>
        <translation>ID SIP da chiamare:</translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation>Descrizione dispositivo:</translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation>Abilita video</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation>(Richiede il client SIP abilitato)</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_sip_device_direct</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SIP Direct IP To Call:</source>
        <translation>IP SIP diretto da chiamare:</translation>
    </message>
    <message>
        <source>IP / IP:PORT</source>
        <translation>IP / IP:PORTA</translation>
    </message>
    <message>
        <source>Device Description:</source>
        <translation>Descrizione dispositivo:</translation>
    </message>
    <message>
        <source>Enable Video</source>
        <translation>Abilita video</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>(Need SIP Client To Be Enabled)</source>
        <translation>(Richiede il client SIP abilitato)</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__add_web_page</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Page URL:</source>
        <translation>URL pagina:</translation>
    </message>
    <message>
        <source>Page Description:</source>
        <translation>Descrizione pagina:</translation>
    </message>
    <message>
        <source>Enable Authentication</source>
        <translation>Abilita autenticazione</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Utente:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Address book is full!</source>
        <translation>La rubrica è piena!</translation>
    </message>
</context>
<context>
    <name>widget_address_book__small_ui</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>ADD/EDIT ELEMENT</source>
        <translation>AGGIUNGI/MODIFICA ELEMENTO</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>Elements:</source>
        <translation>Elementi:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
</context>
<context>
    <name>widget_advanced_camera_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>CAMERA SETTINGS</source>
        <translation>IMPOSTAZIONI TELECAMERA</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Luminosità:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contrasto:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturazione:</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
    <message>
        <source>Take care changing these values! 
(Remember to make a &apos;TEST VIDEO CALL&apos; from the monitor to check the new settings)</source>
        <translation>Attenzione nel modificare questi valori! 
(Ricordarsi di fare una &apos;CHIAMATA VIDEO DI PROVA&apos; dal monitor per verificare le nuove impostazioni)</translation>
    </message>
</context>
<context>
    <name>widget_advanced_network_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>KEEP ALIVE SETTINGS</source>
        <translation>IMPOSTAZIONI KEEP ALIVE</translation>
    </message>
    <message>
        <source>Keep alive:</source>
        <translation>Keep alive:</translation>
    </message>
    <message>
        <source>Check devices connection</source>
        <translation>Controlla la connessione dei dispositivi</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
    <message>
        <source>Device to ping IP:</source>
        <translation>IP del dispositivo da pingare:</translation>
    </message>
    <message>
        <source>DEVICE_TO_PING_IP_WARNINGS</source>
        <translation>DEVICE_TO_PING_IP_WARNINGS</translation>
    </message>
    <message>
        <source>T1 VAL</source>
        <translation>T1 VAL</translation>
    </message>
    <message>
        <source>T2 VAL</source>
        <translation>T2 VAL</translation>
    </message>
    <message>
        <source>T3 VAL</source>
        <translation>T3 VAL</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
    <message>
        <source>Broadcast to Norva Devices</source>
        <translation>Broadcast ai dispositivi Norva</translation>
    </message>
    <message>
        <source>Ping Device</source>
        <translation>Ping a un dispositivo</translation>
    </message>
    <message>
        <source>Wrong Device IP</source>
        <translation>IP dispositivo errato</translation>
    </message>
    <message>
        <source>Take care changing these values! Changing settings to invalid values may cause communications problems</source>
        <translation>Attenzione nel modificare questi valori! Impostare valori non validi può causare problemi di comunicazione</translation>
    </message>
</context>
<context>
    <name>widget_apartments_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>CREATE APARTMENT</source>
        <translation>CREA APPARTAMENTO</translation>
    </message>
    <message>
        <source>Apt. No:</source>
        <translation>N. App.:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>avvisi</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Add to Table</source>
        <translation>Aggiungi alla Tabella</translation>
    </message>
    <message>
        <source>APARTMENTS TABLE</source>
        <translation>TABELLA APPARTAMENTI</translation>
    </message>
    <message>
        <source>To edit settings, please select one apartment</source>
        <translation>Per modificare le impostazioni, seleziona un appartamento</translation>
    </message>
    <message>
        <source>Apt. No.</source>
        <translation>N. App.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>EN</source>
        <translation>AB</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Del.</source>
        <translation>Elim.</translation>
    </message>
    <message>
        <source>Autofill From Intercoms</source>
        <translation>Riempi dai Citofoni</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina Tutto</translation>
    </message>
    <message>
        <source>LINKED INTERCOMS AND SIP DEVICE</source>
        <translation>CITOFONI COLLEGATI E DISPOSITIVO SIP</translation>
    </message>
    <message>
        <source>Available Intercoms:</source>
        <translation>Citofoni Disponibili:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Call Intercoms:</source>
        <translation>Chiama Citofoni:</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Indirizzo IP</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Are you sure you want to delete apartment </source>
        <translation>Sei sicuro di voler eliminare l&apos;appartamento </translation>
    </message>
    <message>
        <source>Intercom Not Found</source>
        <translation>Citofono Non Trovato</translation>
    </message>
    <message>
        <source>No Intercoms Found</source>
        <translation>Nessun Citofono Trovato</translation>
    </message>
    <message>
        <source>Cannot add more than %1 devices</source>
        <translation>Non si possono aggiungere più di %1 dispositivi</translation>
    </message>
    <message>
        <source>Apartment ID (or Name) already exist</source>
        <translation>Numero (o Nome) di appartamento già esistente</translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW APARTMENTS!</source>
        <translation>NON C&apos;È PIÙ SPAZIO PER NUOVI APPARTAMENTI!</translation>
    </message>
    <message>
        <source>Please add at least one intercom</source>
        <translation>Aggiungi almeno un citofono</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Apartments Table?</source>
        <translation>Sei sicuro di voler eliminare la Tabella Appartamenti?</translation>
    </message>
    <message>
        <source>No intercoms found on this site, cannot do autofill</source>
        <translation>Nessun citofono trovato in questo impianto, impossibile riempire automaticamente</translation>
    </message>
    <message>
        <source>The Apartments Table will be deleted, are you sure you want to continue?</source>
        <translation>La Tabella Appartamenti sarà eliminata, sei sicuro di voler continuare?</translation>
    </message>
    <message>
        <source>The Apartments Table is full, intercoms left out of the autofill: %1</source>
        <translation>La Tabella Appartamenti è piena, citofoni esclusi dal riempimento automatico: %1</translation>
    </message>
</context>
<context>
    <name>widget_concierge_server_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SERVER SETTINGS</source>
        <translation>IMPOSTAZIONI SERVER</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>PORT:</source>
        <translation>PORTA:</translation>
    </message>
</context>
<context>
    <name>widget_device_input_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>NAME:</source>
        <translation>NOME:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>Use as &quot;Local Bell&quot;</source>
        <translation>Usa come &quot;Campanello locale&quot;</translation>
    </message>
    <message>
        <source>ERROR INPUT, MODEL NOT FOUND</source>
        <translation>ERRORE INGRESSO, MODELLO NON TROVATO</translation>
    </message>
</context>
<context>
    <name>widget_device_output_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>NAME:</source>
        <translation>NOME:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>Trig Output</source>
        <translation>Attiva uscita</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>MODALITÀ</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Latch</source>
        <translation>Bistabile</translation>
    </message>
    <message>
        <source>Pulses / Ringtone Repeater</source>
        <translation>Impulsi / Ripetizione suoneria</translation>
    </message>
    <message>
        <source>Closing Time:</source>
        <translation>Tempo di chiusura:</translation>
    </message>
    <message>
        <source>Pulse/s Length:</source>
        <translation>Durata impulso/i:</translation>
    </message>
    <message>
        <source>Pulses:</source>
        <translation>Impulsi:</translation>
    </message>
    <message>
        <source>REMOTIZATION</source>
        <translation>REMOTIZZAZIONE</translation>
    </message>
    <message>
        <source>Activate remote device output together with local output:</source>
        <translation>Attiva l&apos;uscita del dispositivo remoto insieme all&apos;uscita locale:</translation>
    </message>
    <message>
        <source>Remotize Output</source>
        <translation>Remotizza uscita</translation>
    </message>
    <message>
        <source>Select Device:</source>
        <translation>Seleziona dispositivo:</translation>
    </message>
    <message>
        <source>Select Output:</source>
        <translation>Seleziona uscita:</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Secondo</translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation> Secondi</translation>
    </message>
    <message>
        <source>ERROR 8118: NO OUT</source>
        <translation>ERRORE 8118: NESSUNA USCITA</translation>
    </message>
    <message>
        <source>Output </source>
        <translation>Uscita </translation>
    </message>
    <message>
        <source>No Device found, cannot enable relay remotization</source>
        <translation>Nessun dispositivo trovato, impossibile abilitare la remotizzazione del relè</translation>
    </message>
    <message>
        <source>Please save device changes before test relay</source>
        <translation>Salvare le modifiche del dispositivo prima di provare il relè</translation>
    </message>
    <message>
        <source>Output Enabled</source>
        <translation>Uscita attivata</translation>
    </message>
</context>
<context>
    <name>widget_device_outputs_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>OUTPUTS</source>
        <translation>USCITE</translation>
    </message>
    <message>
        <source>Relay 1 Name:</source>
        <translation>Nome Relè 1:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>Relay 1 Mode:</source>
        <translation>Modalità Relè 1:</translation>
    </message>
    <message>
        <source>Trig Relay 1</source>
        <translation>Attiva Relè 1</translation>
    </message>
    <message>
        <source>RELAY1_TIME_LABEL</source>
        <translation>RELAY1_TIME_LABEL</translation>
    </message>
    <message>
        <source>Relay 1 Pulses:</source>
        <translation>Impulsi Relè 1:</translation>
    </message>
    <message>
        <source>Relay 2 Name:</source>
        <translation>Nome Relè 2:</translation>
    </message>
    <message>
        <source>Relay 2 Mode:</source>
        <translation>Modalità Relè 2:</translation>
    </message>
    <message>
        <source>Trig Relay 2</source>
        <translation>Attiva Relè 2</translation>
    </message>
    <message>
        <source>RELAY2_TIME_LABEL</source>
        <translation>RELAY2_TIME_LABEL</translation>
    </message>
    <message>
        <source>Relay 2 Pulses:</source>
        <translation>Impulsi Relè 2:</translation>
    </message>
    <message>
        <source>End Call After Relay Activated Time:</source>
        <translation>Chiudi Chiamata Dopo Attivazione Relè:</translation>
    </message>
    <message>
        <source>Activate remote device relays together with local relays:</source>
        <translation>Attiva i relè dei dispositivi remoti insieme ai relè locali:</translation>
    </message>
    <message>
        <source>Remotize Relay 1</source>
        <translation>Remotizza Relè 1</translation>
    </message>
    <message>
        <source>Select Device:</source>
        <translation>Seleziona Dispositivo:</translation>
    </message>
    <message>
        <source>Select Relay:</source>
        <translation>Seleziona Relè:</translation>
    </message>
    <message>
        <source>Remotize Relay 2</source>
        <translation>Remotizza Relè 2</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Secondo</translation>
    </message>
    <message>
        <source> Seconds</source>
        <translation> Secondi</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
    <message>
        <source>NORMAL</source>
        <translation>NORMALE</translation>
    </message>
    <message>
        <source>LATCH</source>
        <translation>BISTABILE</translation>
    </message>
    <message>
        <source>PULSES / R. REPEATER</source>
        <translation>IMPULSI / RIP. SUONERIA</translation>
    </message>
    <message>
        <source>Relay 1 Closing Time:</source>
        <translation>Tempo Chiusura Relè 1:</translation>
    </message>
    <message>
        <source>Relay 2 Closing Time:</source>
        <translation>Tempo Chiusura Relè 2:</translation>
    </message>
    <message>
        <source>Relay </source>
        <translation>Relè </translation>
    </message>
    <message>
        <source>Relay 1 Pulse/s Length:</source>
        <translation>Durata Impulso/i Relè 1:</translation>
    </message>
    <message>
        <source>Relay 2 Pulse/s Length:</source>
        <translation>Durata Impulso/i Relè 2:</translation>
    </message>
    <message>
        <source>No Device found, cannot enable relay remotization</source>
        <translation>Nessun dispositivo trovato, impossibile abilitare la remotizzazione del relè</translation>
    </message>
    <message>
        <source>Please save device changes before test relay</source>
        <translation>Salva le modifiche del dispositivo prima di provare il relè</translation>
    </message>
    <message>
        <source>Relay 1 Enabled</source>
        <translation>Relè 1 Attivato</translation>
    </message>
    <message>
        <source>Relay 2 Enabled</source>
        <translation>Relè 2 Attivato</translation>
    </message>
    <message>
        <source>  (Not Found)</source>
        <translation>  (Non trovato)</translation>
    </message>
</context>
<context>
    <name>widget_door_panel_8107_8102_common_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>EXTERNAL CAMERA</source>
        <translation>TELECAMERA ESTERNA</translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation>Abilita:</translation>
    </message>
    <message>
        <source>Default Camera:</source>
        <translation>Telecamera Predefinita:</translation>
    </message>
    <message>
        <source>Built-in Camera Name:</source>
        <translation>Nome Telecamera Integrata:</translation>
    </message>
    <message>
        <source>Ext. Camera Name:</source>
        <translation>Nome Telecamera Est.:</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>LEVELS</source>
        <translation>LIVELLI</translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation>Microfono:</translation>
    </message>
    <message>
        <source>Reassurance Tone:</source>
        <translation>Tono di Conferma:</translation>
    </message>
    <message>
        <source>Loudspeaker:</source>
        <translation>Altoparlante:</translation>
    </message>
    <message>
        <source>VIDEO QUALITY</source>
        <translation>QUALITÀ VIDEO</translation>
    </message>
    <message>
        <source>To Norva Monitor:</source>
        <translation>A monitor Norva:</translation>
    </message>
    <message>
        <source>To LAN Voip Client:</source>
        <translation>A client VoIP LAN:</translation>
    </message>
    <message>
        <source>To WAN Voip Client:</source>
        <translation>A client VoIP WAN:</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>ALTRO</translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation>Attenuazione Rumore</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>VOICE ANNUNCIATIONS</source>
        <translation>ANNUNCI VOCALI</translation>
    </message>
    <message>
        <source>Relay 1 Message:</source>
        <translation>Messaggio Relè 1:</translation>
    </message>
    <message>
        <source>Relay 2 Message:</source>
        <translation>Messaggio Relè 2:</translation>
    </message>
    <message>
        <source>BUILT-IN</source>
        <translation>INTEGRATA</translation>
    </message>
    <message>
        <source>EXTERNAL</source>
        <translation>ESTERNA</translation>
    </message>
    <message>
        <source>Door Panel Model Not Detected 0900</source>
        <translation>Modello di Pulsantiera Non Riconosciuto 0900</translation>
    </message>
    <message>
        <source>Door Panel Model Not Detected 0901</source>
        <translation>Modello di Pulsantiera Non Riconosciuto 0901</translation>
    </message>
    <message>
        <source>UNKNOWN DEVICE 123456</source>
        <translation>DISPOSITIVO SCONOSCIUTO 123456</translation>
    </message>
</context>
<context>
    <name>widget_door_panel_cascade_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Cascade Mode:</source>
        <translation>Modo cascata:</translation>
    </message>
    <message>
        <source>Cascade Ringing Time (s):</source>
        <translation>Tempo squillo cascata (s):</translation>
    </message>
    <message>
        <source>STAGES  -&gt;</source>
        <translation>STADI  -&gt;</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzata</translation>
    </message>
    <message>
        <source>Tz App:</source>
        <translation>App Tz:</translation>
    </message>
    <message>
        <source>Sip Call:</source>
        <translation>Chiamata SIP:</translation>
    </message>
    <message>
        <source>Ring. Time (s):</source>
        <translation>T. Squillo (s):</translation>
    </message>
</context>
<context>
    <name>widget_door_panel_common_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>LEVELS</source>
        <translation>LIVELLI</translation>
    </message>
    <message>
        <source>Microphone:</source>
        <translation>Microfono:</translation>
    </message>
    <message>
        <source>Reassurance Tone:</source>
        <translation>Tono di Conferma:</translation>
    </message>
    <message>
        <source>Loudspeaker:</source>
        <translation>Altoparlante:</translation>
    </message>
    <message>
        <source>VIDEO QUALITY</source>
        <translation>QUALITÀ VIDEO</translation>
    </message>
    <message>
        <source>To Norva Monitor:</source>
        <translation>A monitor Norva:</translation>
    </message>
    <message>
        <source>To LAN Voip Client:</source>
        <translation>A client VoIP LAN:</translation>
    </message>
    <message>
        <source>To WAN Voip Client:</source>
        <translation>A client VoIP WAN:</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>ALTRO</translation>
    </message>
    <message>
        <source>Noise Attenuation</source>
        <translation>Attenuazione Rumore</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>VOICE ANNUNCIATIONS</source>
        <translation>ANNUNCI VOCALI</translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation>Abilita:</translation>
    </message>
    <message>
        <source>Relay 1 Message:</source>
        <translation>Messaggio Relè 1:</translation>
    </message>
    <message>
        <source>Relay 2 Message:</source>
        <translation>Messaggio Relè 2:</translation>
    </message>
    <message>
        <source>ERROR 5559 Model not found</source>
        <translation>ERRORE 5559 Modello non trovato</translation>
    </message>
    <message>
        <source>ERROR 5560 Model not found</source>
        <translation>ERRORE 5560 Modello non trovato</translation>
    </message>
</context>
<context>
    <name>widget_door_panel_sip_call_settings</name>
    <message>
        <source>Sip Call Disabled</source>
        <translation>Chiamata SIP Disabilitata</translation>
    </message>
    <message>
        <source>Call SIP ID:</source>
        <translation>Chiama ID SIP:</translation>
    </message>
    <message>
        <source>Direct IP SIP Call:</source>
        <translation>Chiamata SIP IP Diretta:</translation>
    </message>
    <message>
        <source>Requires the SIP client enabled</source>
        <translation>Richiede il client SIP abilitato</translation>
    </message>
    <message>
        <source>SIP ID</source>
        <translation>ID SIP</translation>
    </message>
    <message>
        <source>IP / IP:PORT</source>
        <translation>IP / IP:PORTA</translation>
    </message>
    <message>
        <source>The SIP ID to call can be at most 30 characters long</source>
        <translation>L&apos;ID SIP da chiamare può avere al massimo 30 caratteri</translation>
    </message>
</context>
<context>
    <name>widget_filter_id_to_id</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>  -</source>
        <translation>  -</translation>
    </message>
    <message>
        <source>Insert Filter From Id To Id</source>
        <translation>Inserisci filtro da ID a ID</translation>
    </message>
    <message>
        <source>example: 50-205</source>
        <translation>esempio: 50-205</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>widget_filter_ip_to_ip</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>  -</source>
        <translation>  -</translation>
    </message>
    <message>
        <source>Insert Filter From Ip To Ip</source>
        <translation>Inserisci filtro da IP a IP</translation>
    </message>
    <message>
        <source>example: 192.168.1.20-192.168.1.35</source>
        <translation>esempio: 192.168.1.20-192.168.1.35</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>widget_filter_select_devices</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Da:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Order by Id</source>
        <translation>Ordina per Id</translation>
    </message>
    <message>
        <source>Order by Ip</source>
        <translation>Ordina perIp</translation>
    </message>
    <message>
        <source>Order by Model</source>
        <translation>Ordina per Modello</translation>
    </message>
    <message>
        <source>The filter that you&apos;ve insert isn&apos;t correct, please check it
</source>
        <translation>Il filtro inserito non è corretto, controllarlo
</translation>
    </message>
    <message>
        <source>Door Panel</source>
        <translation>Posti Esterni</translation>
    </message>
    <message>
        <source>Indoor Stations</source>
        <translation>Posti Interni</translation>
    </message>
    <message>
        <source>I/O Devices</source>
        <translation>Dispositivi I/O</translation>
    </message>
</context>
<context>
    <name>widget_http_server_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>HTTP SERVER SETTINGS</source>
        <translation>IMPOSTAZIONI SERVER HTTP</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
    <message>
        <source>Enable HTTP Server</source>
        <translation>Abilita server HTTP</translation>
    </message>
    <message>
        <source>HTTP Listen Port:</source>
        <translation>Porta di ascolto HTTP:</translation>
    </message>
    <message>
        <source>__80_</source>
        <translation>__80_</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>Enable Authentication</source>
        <translation>Abilita autenticazione</translation>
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
        <source>Enable Outputs Control Page</source>
        <translation>Abilita pagina di controllo uscite</translation>
    </message>
    <message>
        <source>Refresh Timeout (s):</source>
        <translation>Intervallo di aggiornamento (s):</translation>
    </message>
    <message>
        <source>url__</source>
        <translation>url__</translation>
    </message>
    <message>
        <source>url_are_not_unique_warning</source>
        <translation>url_are_not_unique_warning</translation>
    </message>
    <message>
        <source>Output 1 Trig URL</source>
        <translation>URL attivazione uscita 1</translation>
    </message>
    <message>
        <source>Output 2 Trig URL</source>
        <translation>URL attivazione uscita 2</translation>
    </message>
    <message>
        <source>Output 1 Read Status URL</source>
        <translation>URL lettura stato uscita 1</translation>
    </message>
    <message>
        <source>Output 2 Read Status URL</source>
        <translation>URL lettura stato uscita 2</translation>
    </message>
    <message>
        <source>Input 1 Read Status URL</source>
        <translation>URL lettura stato ingresso 1</translation>
    </message>
    <message>
        <source>Input 2 Read Status URL</source>
        <translation>URL lettura stato ingresso 2</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
    <message>
        <source>URL MUST BE DIFFERENT</source>
        <translation>GLI URL DEVONO ESSERE DIVERSI</translation>
    </message>
    <message>
        <source>URL MUST START WITH &apos;/&apos;</source>
        <translation>L&apos;URL DEVE INIZIARE CON &apos;/&apos;</translation>
    </message>
    <message>
        <source>This output activation url is needed by outputs control page, please disable outputs control page before</source>
        <translation>Questo URL di attivazione uscita serve alla pagina di controllo uscite, disabilitare prima la pagina di controllo uscite</translation>
    </message>
    <message>
        <source>Outputs activation url are needed by outputs control page, please enable outputs activation url before</source>
        <translation>Gli URL di attivazione delle uscite servono alla pagina di controllo uscite, abilitare prima gli URL di attivazione delle uscite</translation>
    </message>
</context>
<context>
    <name>widget_ip_interface_8128_advanced_settings</name>
    <message>
        <source>ADVANCED</source>
        <translation>AVANZATE</translation>
    </message>
    <message>
        <source>UDP PORT:</source>
        <translation>PORTA UDP:</translation>
    </message>
</context>
<context>
    <name>widget_options_base</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>DNS 2 WARNINGS</source>
        <translation>AVVISI DNS 2</translation>
    </message>
    <message>
        <source>003</source>
        <translation>003</translation>
    </message>
    <message>
        <source>ENABLE GATEWAY</source>
        <translation>ABILITA GATEWAY</translation>
    </message>
    <message>
        <source>model_name</source>
        <translation>model_name</translation>
    </message>
    <message>
        <source>DESCRIPTION WARNINGS</source>
        <translation>AVVISI DESCRIZIONE</translation>
    </message>
    <message>
        <source>DEVICE IP:</source>
        <translation>IP DISPOSITIVO:</translation>
    </message>
    <message>
        <source>GATEWAY IP:</source>
        <translation>IP GATEWAY:</translation>
    </message>
    <message>
        <source>dns_1</source>
        <translation>dns_1</translation>
    </message>
    <message>
        <source>GATEWAY WARNINGS</source>
        <translation>AVVISI GATEWAY</translation>
    </message>
    <message>
        <source>dns2</source>
        <translation>dns2</translation>
    </message>
    <message>
        <source>Restore Settings</source>
        <translation>Ripristina impostazioni</translation>
    </message>
    <message>
        <source>IP USED BY ANOTHER DEVICE</source>
        <translation>IP USATO DA UN ALTRO DISPOSITIVO</translation>
    </message>
    <message>
        <source>255.255.255.0</source>
        <translation>255.255.255.0</translation>
    </message>
    <message>
        <source>DEVICE MODEL:</source>
        <translation>MODELLO DISPOSITIVO:</translation>
    </message>
    <message>
        <source>192.168.1.1</source>
        <translation>192.168.1.1</translation>
    </message>
    <message>
        <source>Backup Settings</source>
        <translation>Backup impostazioni</translation>
    </message>
    <message>
        <source>&lt;DEVICETYPE&gt; OPTIONS</source>
        <translation>OPZIONI &lt;DEVICETYPE&gt;</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>192.168.1.100</source>
        <translation>192.168.1.100</translation>
    </message>
    <message>
        <source>ID WARNINGS</source>
        <translation>AVVISI ID</translation>
    </message>
    <message>
        <source>DNS 2:</source>
        <translation>DNS 2:</translation>
    </message>
    <message>
        <source>SUBNET MASK:</source>
        <translation>SUBNET MASK:</translation>
    </message>
    <message>
        <source>FW VERSION:</source>
        <translation>VERSIONE FW:</translation>
    </message>
    <message>
        <source>0.0.0</source>
        <translation>0.0.0</translation>
    </message>
    <message>
        <source>DEVICE DESCRIPTION:</source>
        <translation>DESCRIZIONE:</translation>
    </message>
    <message>
        <source>HW VERSION:</source>
        <translation>VERSIONE HW:</translation>
    </message>
    <message>
        <source>DNS 1 WARNINGS</source>
        <translation>AVVISI DNS 1</translation>
    </message>
    <message>
        <source>DEVICE ID:</source>
        <translation>ID DISPOSITIVO:</translation>
    </message>
    <message>
        <source>DNS 1:</source>
        <translation>DNS 1:</translation>
    </message>
    <message>
        <source>SUBNET WARNINGS</source>
        <translation>AVVISI SUBNET</translation>
    </message>
    <message>
        <source>Device Description 100</source>
        <translation>Descrizione dispositivo 100</translation>
    </message>
    <message>
        <source>Update Firmware</source>
        <translation>Aggiorna firmware</translation>
    </message>
    <message>
        <source>CONFIRM_OR_SAVE</source>
        <translation>CONFIRM_OR_SAVE</translation>
    </message>
    <message>
        <source>OUTDOOR PANEL SETTINGS</source>
        <translation>IMPOSTAZIONI POSTO ESTERNO</translation>
    </message>
    <message>
        <source>INTERCOM SETTINGS</source>
        <translation>IMPOSTAZIONI CITOFONO</translation>
    </message>
    <message>
        <source>I/O MODULE SETTINGS</source>
        <translation>IMPOSTAZIONI MODULO I/O</translation>
    </message>
    <message>
        <source>8128 SETTINGS</source>
        <translation>IMPOSTAZIONI 8128</translation>
    </message>
    <message>
        <source>Confirm Changes</source>
        <translation>Conferma modifiche</translation>
    </message>
    <message>
        <source>Apply All Changes</source>
        <translation>Applica modifiche</translation>
    </message>
    <message>
        <source>ID NOT VALID</source>
        <translation>ID NON VALIDO</translation>
    </message>
    <message>
        <source>ID USED BY ANOTHER DEVICE</source>
        <translation>ID USATO DA UN ALTRO DISPOSITIVO</translation>
    </message>
    <message>
        <source>IP NOT VALID</source>
        <translation>IP NON VALIDO</translation>
    </message>
    <message>
        <source>DESCR. CANNOT BE EMPTY</source>
        <translation>LA DESCR. NON PUÒ ESSERE VUOTA</translation>
    </message>
    <message>
        <source>DESCR. USED BY ANOTHER DEVICE</source>
        <translation>DESCR. USATA DA UN ALTRO DISPOSITIVO</translation>
    </message>
    <message>
        <source>IP NOT VALID, INSERT A VALID ADDRESS OR KEEP BLANK</source>
        <translation>IP NON VALIDO, INSERIRE UN INDIRIZZO VALIDO O LASCIARE VUOTO</translation>
    </message>
    <message>
        <source>SUBNET MASK NOT VALID!</source>
        <translation>SUBNET MASK NON VALIDA!</translation>
    </message>
    <message>
        <source>Settings Changed (Apply these settings to the device from main window)</source>
        <translation>Impostazioni modificate (applicarle al dispositivo dalla finestra principale)</translation>
    </message>
    <message>
        <source>Device Correctly Updated</source>
        <translation>Dispositivo aggiornato correttamente</translation>
    </message>
    <message>
        <source>DEVICE MODEL NOT FOUND    ERR 56</source>
        <translation>MODELLO DI DISPOSITIVO NON TROVATO    ERR 56</translation>
    </message>
    <message>
        <source>Remember to repeat the &apos;Link to Norva Cloud&apos; process to update the site information on the cloud when you finish editing all device settings (Failure to do this may result in the Skyvane App not working correctly)</source>
        <translation>Ricordarsi di ripetere la procedura &apos;Collega al Norva Cloud&apos; per aggiornare le informazioni dell&apos;impianto sul cloud al termine delle modifiche alle impostazioni dei dispositivi (altrimenti la App Skyvane potrebbe non funzionare correttamente)</translation>
    </message>
    <message>
        <source>Error Updating Device</source>
        <translation>Errore durante l&apos;aggiornamento del dispositivo</translation>
    </message>
    <message>
        <source>Norva Update Files (*.tgz)</source>
        <translation>File di aggiornamento Norva (*.tgz)</translation>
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
        <source>Open Firmware File</source>
        <translation>Apri file firmware</translation>
    </message>
    <message>
        <source>The device will be put in firmware update mode, are you sure to continue?</source>
        <translation>Il dispositivo verrà messo in modalità aggiornamento firmware, continuare?</translation>
    </message>
</context>
<context>
    <name>widget_rfid_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TAGS</source>
        <translation>TAG</translation>
    </message>
    <message>
        <source>Site Code</source>
        <translation>Cod. imp.</translation>
    </message>
    <message>
        <source>User Code</source>
        <translation>Cod. ut.</translation>
    </message>
    <message>
        <source>Card No</source>
        <translation>N. tessera</translation>
    </message>
    <message>
        <source>Trig Relay</source>
        <translation>Relè attivato</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>Read Settings</source>
        <translation>Leggi impostazioni</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Salva impostazioni</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina tutto</translation>
    </message>
    <message>
        <source>READER</source>
        <translation>LETTORE</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Abilita</translation>
    </message>
    <message>
        <source>Key Length:</source>
        <translation>Lunghezza chiave:</translation>
    </message>
    <message>
        <source>ADD/EDIT TAG</source>
        <translation>AGGIUNGI/MODIFICA TAG</translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation>Abilita:</translation>
    </message>
    <message>
        <source>Relay To Trig:</source>
        <translation>Relè da attivare:</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>warnings</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utente:</translation>
    </message>
    <message>
        <source>Site Code:</source>
        <translation>Codice impianto:</translation>
    </message>
    <message>
        <source>User Code:</source>
        <translation>Codice utente:</translation>
    </message>
    <message>
        <source>TAG_DETECTION</source>
        <translation>TAG_DETECTION</translation>
    </message>
    <message>
        <source>Program via intercom reader</source>
        <translation>Programma tramite il lettore del citofono</translation>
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
        <source>2 Byte</source>
        <translation>2 Byte</translation>
    </message>
    <message>
        <source>3 Byte</source>
        <translation>3 Byte</translation>
    </message>
    <message>
        <source>4 Byte</source>
        <translation>4 Byte</translation>
    </message>
    <message>
        <source>The tags table of the device has no rows: tags cannot be added</source>
        <translation>La tabella dei tag del dispositivo non ha righe: non si possono aggiungere tag</translation>
    </message>
    <message>
        <source>USER NOT FOUND</source>
        <translation>UTENTE NON TROVATO</translation>
    </message>
    <message>
        <source>Site code too long!</source>
        <translation>Codice impianto troppo lungo!</translation>
    </message>
    <message>
        <source>User code too long!</source>
        <translation>Codice utente troppo lungo!</translation>
    </message>
    <message>
        <source>Site code contains forbidden characters!</source>
        <translation>Il codice impianto contiene caratteri non ammessi!</translation>
    </message>
    <message>
        <source>User code contains forbidden characters!</source>
        <translation>Il codice utente contiene caratteri non ammessi!</translation>
    </message>
    <message>
        <source>Tag ID not valid!</source>
        <translation>ID tag non valido!</translation>
    </message>
    <message>
        <source>Tag ID already used!</source>
        <translation>ID tag già usato!</translation>
    </message>
    <message>
        <source>There is no user to assign the tag to</source>
        <translation>Non c&apos;è alcun utente a cui assegnare il tag</translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW TAGS!</source>
        <translation>NON C&apos;È PIÙ SPAZIO PER NUOVI TAG!</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Tags Table?</source>
        <translation>Cancellare la tabella dei tag?</translation>
    </message>
    <message>
        <source>New Tag ID detected!</source>
        <translation>Rilevato un nuovo ID tag!</translation>
    </message>
    <message>
        <source>(reader of %1)</source>
        <translation>(lettore di %1)</translation>
    </message>
</context>
<context>
    <name>widget_ringtone_repeater_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>RINGTONE REPEATER</source>
        <translation>RIPETIZIONE SUONERIA</translation>
    </message>
    <message>
        <source>Relay Activation             Relay:</source>
        <translation>Attivazione relè             Relè:</translation>
    </message>
    <message>
        <source>of this device.</source>
        <translation>di questo dispositivo.</translation>
    </message>
    <message>
        <source>Relay Activation             Device:</source>
        <translation>Attivazione relè             Dispositivo:</translation>
    </message>
    <message>
        <source> Relay:</source>
        <translation> Relè:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabilitato</translation>
    </message>
    <message>
        <source>This device has no outputs onboard!</source>
        <translation>Questo dispositivo non ha uscite a bordo!</translation>
    </message>
    <message>
        <source>Relay </source>
        <translation>Relè </translation>
    </message>
    <message>
        <source>No Device Found</source>
        <translation>Nessun dispositivo trovato</translation>
    </message>
    <message>
        <source>No Device found, cannot enable remote ringtone repeater</source>
        <translation>Nessun dispositivo trovato, impossibile abilitare la ripetizione remota della suoneria</translation>
    </message>
</context>
<context>
    <name>widget_rtsp_server_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>RTSP SERVER SETTINGS</source>
        <translation>IMPOSTAZIONI SERVER RTSP</translation>
    </message>
    <message>
        <source>Enable RTSP Server</source>
        <translation>Abilita server RTSP</translation>
    </message>
    <message>
        <source>RTSP Listen Port:</source>
        <translation>Porta di ascolto RTSP:</translation>
    </message>
    <message>
        <source>554</source>
        <translation>554</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>RTP Video Port:</source>
        <translation>Porta RTP video:</translation>
    </message>
    <message>
        <source>12000</source>
        <translation>12000</translation>
    </message>
    <message>
        <source>Enable RTSP Keep Alive</source>
        <translation>Abilita keep alive RTSP</translation>
    </message>
    <message>
        <source>RTSP Keep Alive Timeout (s):</source>
        <translation>Timeout keep alive RTSP (s):</translation>
    </message>
    <message>
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <source>codec_used_by_device</source>
        <translation>codec_used_by_device</translation>
    </message>
    <message>
        <source>Stream Url:</source>
        <translation>URL stream:</translation>
    </message>
    <message>
        <source>stream_url</source>
        <translation>stream_url</translation>
    </message>
</context>
<context>
    <name>widget_sip_settings_base</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Proxy:</source>
        <translation>Proxy:</translation>
    </message>
    <message>
        <source>1__</source>
        <translation>1__</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>Enable SIP Client</source>
        <translation>Abilita client SIP</translation>
    </message>
    <message>
        <source>CLIENT SETTINGS</source>
        <translation>IMPOSTAZIONI CLIENT</translation>
    </message>
    <message>
        <source>User ID:</source>
        <translation>User ID:</translation>
    </message>
    <message>
        <source>SIP_UserID</source>
        <translation>SIP_UserID</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Local SIP Port:</source>
        <translation>Porta SIP locale:</translation>
    </message>
    <message>
        <source>5060__</source>
        <translation>5060__</translation>
    </message>
    <message>
        <source>Auth. Name:</source>
        <translation>Nome auth.:</translation>
    </message>
    <message>
        <source>Auth Name</source>
        <translation>Nome auth.</translation>
    </message>
    <message>
        <source>Domain:</source>
        <translation>Dominio:</translation>
    </message>
    <message>
        <source>sip.example.net</source>
        <translation>sip.example.net</translation>
    </message>
    <message>
        <source>RTP Audio Port:</source>
        <translation>Porta RTP audio:</translation>
    </message>
    <message>
        <source>5004__</source>
        <translation>5004__</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>192.168.1.250</source>
        <translation>192.168.1.250</translation>
    </message>
    <message>
        <source>Reg. Expiry Time (m):</source>
        <translation>Scadenza reg. (m):</translation>
    </message>
    <message>
        <source>RTP Video Port:</source>
        <translation>Porta RTP video:</translation>
    </message>
    <message>
        <source>5006__</source>
        <translation>5006__</translation>
    </message>
    <message>
        <source>SIP Registration</source>
        <translation>Registrazione SIP</translation>
    </message>
    <message>
        <source>Media Preview:</source>
        <translation>Anteprima media:</translation>
    </message>
    <message>
        <source>Server SIP Port:</source>
        <translation>Porta SIP server:</translation>
    </message>
</context>
<context>
    <name>widget_sip_settings_codec</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>VIDEO CODEC</source>
        <translation>CODEC VIDEO</translation>
    </message>
    <message>
        <source>Available:</source>
        <translation>Disponibili:</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Selezionati:</translation>
    </message>
    <message>
        <source>H263 Frame Size:</source>
        <translation>Dimensione frame H263:</translation>
    </message>
    <message>
        <source>H263+  Payload Type:</source>
        <translation>Payload type  H263+:</translation>
    </message>
    <message>
        <source>H264 Frame Size:</source>
        <translation>Dimensione frame H264:</translation>
    </message>
    <message>
        <source>H264  Payload Type:</source>
        <translation>Payload type  H264:</translation>
    </message>
    <message>
        <source>AUDIO CODEC</source>
        <translation>CODEC AUDIO</translation>
    </message>
    <message>
        <source>Video will be disabled during calls, do you want to continue?</source>
        <translation>Il video verrà disabilitato durante le chiamate, continuare?</translation>
    </message>
</context>
<context>
    <name>widget_sip_settings_dtmf</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>DTMF</source>
        <translation>DTMF</translation>
    </message>
    <message>
        <source>RFC2833</source>
        <translation>RFC2833</translation>
    </message>
    <message>
        <source>SIP INFO</source>
        <translation>SIP INFO</translation>
    </message>
    <message>
        <source>Open Relay 1:</source>
        <translation>Apri relè 1:</translation>
    </message>
    <message>
        <source>0_</source>
        <translation>0_</translation>
    </message>
    <message>
        <source>Open Relay 2:</source>
        <translation>Apri relè 2:</translation>
    </message>
    <message>
        <source>1_</source>
        <translation>1_</translation>
    </message>
    <message>
        <source>Switch Camera:</source>
        <translation>Cambia telecamera:</translation>
    </message>
    <message>
        <source>2_</source>
        <translation>2_</translation>
    </message>
</context>
<context>
    <name>widget_skyhold_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>(Devices added on Door Panels Address Book and Services List will be available to be contacted by Skyvane App)</source>
        <translation>(I dispositivi aggiunti alla Rubrica Posti Esterni e alla Lista Servizi potranno essere contattati dalla App Skyvane)</translation>
    </message>
    <message>
        <source>DOOR PANELS ADDRESS BOOK</source>
        <translation>RUBRICA POSTI ESTERNI</translation>
    </message>
    <message>
        <source>Door Panel</source>
        <translation>Posto esterno</translation>
    </message>
    <message>
        <source>Available Door Panels:</source>
        <translation>Posti esterni disponibili:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>SERVICES LIST</source>
        <translation>LISTA SERVIZI</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Uscita</translation>
    </message>
    <message>
        <source>1. Select A Device:</source>
        <translation>1. Selezionare un dispositivo:</translation>
    </message>
    <message>
        <source>2. Select An Output:</source>
        <translation>2. Selezionare un&apos;uscita:</translation>
    </message>
    <message>
        <source>No door stations available</source>
        <translation>Nessun posto esterno disponibile</translation>
    </message>
    <message>
        <source>All door stations already added</source>
        <translation>Tutti i posti esterni sono già stati aggiunti</translation>
    </message>
    <message>
        <source>All outputs already added</source>
        <translation>Tutte le uscite sono già state aggiunte</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>  (Not Found)</source>
        <translation>  (Non trovato)</translation>
    </message>
    <message>
        <source>Output </source>
        <translation>Uscita </translation>
    </message>
    <message>
        <source>Address Book is full, cannot add other door stations</source>
        <translation>La rubrica è piena, impossibile aggiungere altri posti esterni</translation>
    </message>
    <message>
        <source>Services List is full, cannot add other outputs</source>
        <translation>La lista servizi è piena, impossibile aggiungere altre uscite</translation>
    </message>
</context>
<context>
    <name>widget_tz8130_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TZ8130 SETTINGS</source>
        <translation>IMPOSTAZIONI TZ8130</translation>
    </message>
    <message>
        <source>VIDEO MODE:    </source>
        <translation>MODO VIDEO:    </translation>
    </message>
    <message>
        <source>BALANCED</source>
        <translation>BILANCIATO</translation>
    </message>
    <message>
        <source>COAX</source>
        <translation>COASSIALE</translation>
    </message>
    <message>
        <source>BUS IN MODE:</source>
        <translation>MODO BUS IN:</translation>
    </message>
    <message>
        <source>MAIN</source>
        <translation>PRINCIPALE</translation>
    </message>
    <message>
        <source>LOCAL</source>
        <translation>LOCALE</translation>
    </message>
    <message>
        <source>OPEN DOOR:</source>
        <translation>APRIPORTA:</translation>
    </message>
    <message>
        <source>NORMAL</source>
        <translation>NORMALE</translation>
    </message>
    <message>
        <source>SPECIAL</source>
        <translation>SPECIALE</translation>
    </message>
    <message>
        <source>BUS OUT:</source>
        <translation>BUS OUT:</translation>
    </message>
    <message>
        <source>8136N</source>
        <translation>8136N</translation>
    </message>
</context>
<context>
    <name>widget_tz_cloud_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>NORVA CLOUD</source>
        <translation>NORVA CLOUD</translation>
    </message>
    <message>
        <source>lblNorvaCloudStatus</source>
        <translation>lblNorvaCloudStatus</translation>
    </message>
    <message>
        <source>Unlink from Norva Cloud</source>
        <translation>Scollega dal Norva Cloud</translation>
    </message>
    <message>
        <source>Device Local Ports:</source>
        <translation>Porte locali dispositivo:</translation>
    </message>
    <message>
        <source>Tz Server Listen Port:</source>
        <translation>Porta di ascolto server Tz:</translation>
    </message>
    <message>
        <source>Tz Server IP:</source>
        <translation>IP server Tz:</translation>
    </message>
    <message>
        <source>190.190.190.190</source>
        <translation>190.190.190.190</translation>
    </message>
    <message>
        <source>9999</source>
        <translation>9999</translation>
    </message>
    <message>
        <source>SERVICE 1 (UDP)</source>
        <translation>SERVIZIO 1 (UDP)</translation>
    </message>
    <message>
        <source>SERVICE 2 (TCP)</source>
        <translation>SERVIZIO 2 (TCP)</translation>
    </message>
    <message>
        <source>59000 - 59500</source>
        <translation>59000 - 59500</translation>
    </message>
    <message>
        <source>Device Local Port:</source>
        <translation>Porta locale dispositivo:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Stato:</translation>
    </message>
    <message>
        <source>1)</source>
        <translation>1)</translation>
    </message>
    <message>
        <source>2)</source>
        <translation>2)</translation>
    </message>
    <message>
        <source>3)</source>
        <translation>3)</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>warnings</translation>
    </message>
    <message>
        <source>qr_code_img</source>
        <translation>qr_code_img</translation>
    </message>
    <message>
        <source>qr_code_text</source>
        <translation>qr_code_text</translation>
    </message>
    <message>
        <source>test</source>
        <translation>test</translation>
    </message>
    <message>
        <source>Create QR Code PDF</source>
        <translation>Crea PDF del codice QR</translation>
    </message>
    <message>
        <source>Linked to the Norva Cloud</source>
        <translation>Collegato al Norva Cloud</translation>
    </message>
    <message>
        <source>Not Linked to the Norva Cloud</source>
        <translation>Non collegato al Norva Cloud</translation>
    </message>
    <message>
        <source>Are you sure you want to unlink from the Norva Cloud?</source>
        <translation>Scollegare davvero l&apos;impianto da Norva Cloud?</translation>
    </message>
    <message>
        <source>Unlinking from Norva Cloud...</source>
        <translation>Scollegamento dal Norva Cloud...</translation>
    </message>
    <message>
        <source>QR Code...</source>
        <translation>Codice QR...</translation>
    </message>
    <message>
        <source>Save QR Code PDF</source>
        <translation>Salva PDF del codice QR</translation>
    </message>
    <message>
        <source>Lumaq QR Code (*.pdf)</source>
        <translation>Codice QR Lumaq (*.pdf)</translation>
    </message>
    <message>
        <source>The QR code sheet could not be written</source>
        <translation>Impossibile scrivere il foglio del codice QR</translation>
    </message>
    <message>
        <source>WRONG PORT(s)</source>
        <translation>PORTA/E ERRATA/E</translation>
    </message>
    <message>
        <source>USE DIFFERENT PORT</source>
        <translation>USARE PORTE DIVERSE</translation>
    </message>
</context>
<context>
    <name>widget_users_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>USERS TABLE</source>
        <translation>TABELLA UTENTI</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>ID Utente</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Elimina Tutto</translation>
    </message>
    <message>
        <source>Autofill From Apartments</source>
        <translation>Riempi dagli Appartamenti</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Salva Impostazioni</translation>
    </message>
    <message>
        <source>Read Settings</source>
        <translation>Leggi Impostazioni</translation>
    </message>
    <message>
        <source>ADD/EDIT USER</source>
        <translation>AGGIUNGI/MODIFICA UTENTE</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utente:</translation>
    </message>
    <message>
        <source>Enabled:</source>
        <translation>Abilitato:</translation>
    </message>
    <message>
        <source>warnings</source>
        <translation>avvisi</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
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
        <source>User description already used</source>
        <translation>Descrizione utente già utilizzata</translation>
    </message>
    <message>
        <source>User description cannot be blank</source>
        <translation>La descrizione utente non può essere vuota</translation>
    </message>
    <message>
        <source>NO MORE SPACE FOR NEW USER!</source>
        <translation>NON C&apos;È PIÙ SPAZIO PER NUOVI UTENTI!</translation>
    </message>
    <message>
        <source>All ACCESS CODES and RFID KEYS linked with this user will be deleted. Do you want to continue? </source>
        <translation>Tutti i CODICI DI ACCESSO e le CHIAVI RFID associati a questo utente saranno eliminati. Vuoi continuare? </translation>
    </message>
    <message>
        <source>Are you sure you want to delete the Users Table? All ACCESS CODES and RFID KEYS will also be deleted</source>
        <translation>Sei sicuro di voler eliminare la Tabella Utenti? Saranno eliminati anche tutti i CODICI DI ACCESSO e le CHIAVI RFID</translation>
    </message>
    <message>
        <source>The Apartments Table is empty, please create at least one apartment</source>
        <translation>La Tabella Appartamenti è vuota, crea almeno un appartamento</translation>
    </message>
    <message>
        <source>The Users Table, Access Codes Table and RFID Keys Table will be deleted, are you sure you want to continue?</source>
        <translation>La Tabella Utenti, la Tabella Codici di Accesso e la Tabella Chiavi RFID saranno eliminate, sei sicuro di voler continuare?</translation>
    </message>
    <message>
        <source>The Users Table is full, apartments left out of the autofill: %1</source>
        <translation>La Tabella Utenti è piena, appartamenti esclusi dal riempimento automatico: %1</translation>
    </message>
    <message>
        <source>The Users Table is full, buttons left out of the autofill: %1</source>
        <translation>La Tabella Utenti è piena, pulsanti esclusi dal riempimento automatico: %1</translation>
    </message>
</context>
<context>
    <name>widget_wiegand_settings</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>WIEGAND</source>
        <translation>WIEGAND</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Abilita</translation>
    </message>
    <message>
        <source>26 BIT</source>
        <translation>26 BIT</translation>
    </message>
    <message>
        <source>34 BIT</source>
        <translation>34 BIT</translation>
    </message>
    <message>
        <source>Key Length:</source>
        <translation>Lunghezza Chiave:</translation>
    </message>
    <message>
        <source>Pulse Length:</source>
        <translation>Durata Impulso:</translation>
    </message>
    <message>
        <source>Pulses Distance:</source>
        <translation>Distanza Impulsi:</translation>
    </message>
    <message>
        <source>Trig Local Relay:</source>
        <translation>Attiva Relè Locale:</translation>
    </message>
    <message>
        <source>2 Bytes</source>
        <translation>2 Byte</translation>
    </message>
    <message>
        <source>3 Bytes</source>
        <translation>3 Byte</translation>
    </message>
    <message>
        <source>4 Bytes</source>
        <translation>4 Byte</translation>
    </message>
</context>
<context>
    <name>NorvaFirmwareUpdater</name>
    <message>
        <source>%1 was left in bootloader mode by the program&apos;s last run: released</source>
        <translation>%1 era rimasto in modalità bootloader dall&apos;ultima esecuzione del programma: rilasciato</translation>
    </message>
    <message>
        <source>The procedure was not started: the program cannot write its record of the devices it puts into bootloader mode in its folder %1 (%2). %3</source>
        <translation>La procedura non è stata avviata: il programma non può scrivere nella sua cartella %1 la registrazione dei dispositivi che mette in modalità bootloader (%2). %3</translation>
    </message>
    <message>
        <source>The procedure was not started: the program cannot name the device in its record of the devices it puts into bootloader mode (its MAC address, model or address is not known). Run a discovery, then repeat the procedure.</source>
        <translation>La procedura non è stata avviata: il programma non può indicare il dispositivo nella sua registrazione dei dispositivi che mette in modalità bootloader (il suo indirizzo MAC, il modello o l&apos;indirizzo non sono noti). Eseguire una ricerca dei dispositivi, poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>no space is left on its disk</source>
        <translation>sul suo disco non resta spazio</translation>
    </message>
    <message>
        <source>its disk has no room for one more file: no inode is left</source>
        <translation>sul suo disco non c&apos;è posto per un altro file: non resta alcun inode</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>la quota del disco è esaurita</translation>
    </message>
    <message>
        <source>its disk is read-only</source>
        <translation>il suo disco è di sola lettura</translation>
    </message>
    <message>
        <source>the program may not write there</source>
        <translation>il programma non ha il permesso di scriverci</translation>
    </message>
    <message>
        <source>the folder cannot be reached</source>
        <translation>la cartella non è raggiungibile</translation>
    </message>
    <message>
        <source>a folder stands at the record&apos;s name, %1</source>
        <translation>al nome della registrazione, %1, c&apos;è una cartella</translation>
    </message>
    <message>
        <source>a FIFO stands at the record&apos;s name, %1</source>
        <translation>al nome della registrazione, %1, c&apos;è una FIFO</translation>
    </message>
    <message>
        <source>a link stands at the record&apos;s name, %1, and the program never writes through it</source>
        <translation>al nome della registrazione, %1, c&apos;è un collegamento, attraverso il quale il programma non scrive mai</translation>
    </message>
    <message>
        <source>something that is not a file stands at the record&apos;s name, %1</source>
        <translation>al nome della registrazione, %1, c&apos;è qualcosa che non è un file</translation>
    </message>
    <message>
        <source>another user&apos;s file stands at the record&apos;s name, %1</source>
        <translation>al nome della registrazione, %1, c&apos;è un file di un altro utente</translation>
    </message>
    <message>
        <source>the file at the record&apos;s name, %1, has more than one name</source>
        <translation>il file al nome della registrazione, %1, ha più di un nome</translation>
    </message>
    <message>
        <source>the record %1 is immutable or append-only</source>
        <translation>la registrazione %1 è immutabile o di sola aggiunta</translation>
    </message>
    <message>
        <source>the write failed: %1</source>
        <translation>la scrittura non è riuscita: %1</translation>
    </message>
    <message>
        <source>Make room there, then repeat the procedure.</source>
        <translation>Fare spazio, poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>Remove files from that disk, then repeat the procedure.</source>
        <translation>Rimuovere dei file da quel disco, poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>Let the program write in that folder, then repeat the procedure.</source>
        <translation>Permettere al programma di scrivere in quella cartella, poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>Remove it, then repeat the procedure: the program makes its record anew.</source>
        <translation>Rimuoverlo, poi ripetere la procedura: il programma crea di nuovo la sua registrazione.</translation>
    </message>
    <message>
        <source>Clear that flag (chattr -i -a), then repeat the procedure.</source>
        <translation>Togliere quell&apos;attributo (chattr -i -a), poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>Mend that, then repeat the procedure.</source>
        <translation>Porvi rimedio, poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>The devices that the program&apos;s last run may have left in bootloader mode were not released: the UDP port %1 of the network card %2 cannot be bound (%3). The program will release them at its next start.</source>
        <translation>I dispositivi che l&apos;ultima esecuzione del programma potrebbe aver lasciato in modalità bootloader non sono stati rilasciati: la porta UDP %1 della scheda di rete %2 non può essere aperta (%3). Il programma li rilascerà al prossimo avvio.</translation>
    </message>
    <message>
        <source>The devices that the program&apos;s last run may have left in bootloader mode could not all be released: a device kept answering or announcing itself. The program will try again at its next start.</source>
        <translation>Non è stato possibile rilasciare tutti i dispositivi che l&apos;ultima esecuzione del programma potrebbe aver lasciato in modalità bootloader: un dispositivo ha continuato a rispondere o ad annunciarsi. Il programma riproverà al prossimo avvio.</translation>
    </message>
    <message>
        <source>A device in bootloader mode was released (the program&apos;s last run may have left it there)</source>
        <translation>Un dispositivo in modalità bootloader è stato rilasciato (l&apos;ultima esecuzione del programma potrebbe averlo lasciato così)</translation>
    </message>
    <message>
        <source>%1 devices in bootloader mode were released (the program&apos;s last run may have left them there)</source>
        <translation>%1 dispositivi in modalità bootloader sono stati rilasciati (l&apos;ultima esecuzione del programma potrebbe averli lasciati così)</translation>
    </message>
    <message>
        <source>Another device answered in bootloader mode in place of %1: nothing more was written and nothing that was read is kept. Make sure no other device is in bootloader mode, then repeat the procedure.</source>
        <translation>Un altro dispositivo ha risposto in modalità bootloader al posto di %1: non è stato scritto altro e nulla di quanto letto è stato conservato. Assicurarsi che nessun altro dispositivo sia in modalità bootloader, poi ripetere la procedura.</translation>
    </message>
    <message>
        <source>The procedure was not told which device it is for: it cannot prove whose memory it would reach, so it read and wrote nothing.</source>
        <translation>Alla procedura non è stato indicato per quale dispositivo è: non può provare di chi sia la memoria che raggiungerebbe, perciò non ha letto né scritto nulla.</translation>
    </message>
    <message>
        <source>The backup record holds the settings of another device (MAC %1), not of %2: nothing was written.</source>
        <translation>Il record del backup contiene le impostazioni di un altro dispositivo (MAC %1), non di %2: non è stato scritto nulla.</translation>
    </message>
</context>
</TS>
