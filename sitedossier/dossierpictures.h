#pragma once

#include <QString>

// The pictures that the report embeds in its template, as Base64 text of PNG files. Drawn once
// per process (shapes only: no fonts needed) and kept.
namespace DossierPictures {
QString logo();      // the maker's mark, 536 x 94
QString cloudLink(); // a device linked to the cloud, 128 x 68

// 120 x 120 block and row icons.
QString apartment();
QString apartmentDevice();
QString callButton();
QString calledDevice();
QString output();
QString input();
QString ringtoneRepeater();
QString wiegand();
QString http();
QString sip();
QString rtsp();
QString outgoingCall();
QString skyhold();
QString entryMarker();
QString language(); // 452 x 452

// 256 x 256 intercom buttons.
QString answerButton();
QString openButton();
QString privacyButton();
QString serviceButton();
QString sButton();

// Address books: headers 64 x 64 (intercoms, cameras, operate service) and 32 x 32 (web
// service, thermostats), entries 32 x 32.
QString intercomBook();
QString cameraBook();
QString serviceBook();
QString webServiceBook();
QString thermostatHeatingBook();
QString thermostatCoolingBook();
QString entryDevice();
QString entrySip();
QString entryCamera();
QString entryWebPage();
} // namespace DossierPictures
