// The desktop's applications, through GIO: who handles a URL scheme or a
// file's content type, and handing a URL or a file to them. Whether anything
// is really handed over is one switch of the platform: off (the default,
// for tests and headless runs) nothing is launched and callers record what
// they would have done; the application's window mode turns it on. A launch
// that fails is written to the log and answered false, never thrown.
#pragma once

#include <string>
#include <vector>

namespace ui::desktop {

struct DesktopApplication {
    std::string identifier;  // the desktop file's id, "org.example.Viewer.desktop"
    std::string name;        // what a person sees
    bool operator==(const DesktopApplication&) const = default;
};

void setLaunchesApplications(bool launches);
bool launchesApplications();

// Whether the desktop has a default handler for the scheme ("https").
bool hasHandlerForScheme(const std::string& scheme);
// Hands the URI to its scheme's default handler.
bool launchDefaultForURI(const std::string& uri);

// The file's content type as GIO guesses it from its name and first bytes
// ("text/plain"); "application/octet-stream" when nothing tells.
std::string contentTypeOfFile(const std::string& path);
// The applications that say they open the content type, the default first.
std::vector<DesktopApplication> applicationsForContentType(const std::string& contentType);
// Opens the file with the application of that identifier.
bool openFileWithApplication(const std::string& path, const std::string& identifier);

}  // namespace ui::desktop
