#pragma once

class QWidget;

// How the cloud panel knows whether an installer is logged in to the cloud service and asks for the
// login. The cloud subsystem installs its login dialog here; until then nobody is logged in and an
// unlink that needs a login is dropped. Tests install their own.
class CloudLoginPrompt
{
public:
    virtual ~CloudLoginPrompt();

    static CloudLoginPrompt* instance();
    // Replaces the service; nullptr restores the default (never logged in). Not owned.
    static void setInstance(CloudLoginPrompt* prompt);

    virtual bool isUserLoggedIn() const;
    // Shows the login dialog over `parent` and returns once it has closed (a nested event loop).
    virtual void askLogin(QWidget* parent);
};
