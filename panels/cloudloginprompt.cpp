/*
 * Keeps one replaceable login service for the whole program, with a built-in default that reports
 * nobody logged in and ignores login requests.
 */
#include "cloudloginprompt.h"

namespace {
CloudLoginPrompt* g_installed = nullptr;
} // namespace

CloudLoginPrompt::~CloudLoginPrompt() = default;

CloudLoginPrompt* CloudLoginPrompt::instance()
{
    static CloudLoginPrompt fallback;
    return g_installed ? g_installed : &fallback;
}

void CloudLoginPrompt::setInstance(CloudLoginPrompt* prompt)
{
    g_installed = prompt;
}

bool CloudLoginPrompt::isUserLoggedIn() const
{
    return false;
}

void CloudLoginPrompt::askLogin(QWidget*) {}
