/*
 * Answers questions about the desktop's applications through GIO and hands URIs and files to them.
 * A process-wide atomic flag, off until set and reset after each test once it has been set,
 * records whether launching is wanted. The launch functions here do not read that flag, so callers
 * check launchesApplications first. Application lists from GIO become identifier and name pairs
 * and are freed in one place, and launch errors are logged and freed by logFailure.
 */
#include "platform/ui/DesktopApplications.h"

#include <gio/gio.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/Singleton.h"

namespace ui::desktop {

namespace {

// How much of a file the content-type guess reads.
constexpr std::size_t kSniffBytes = 4096;

std::atomic<bool> launching{false};

// Takes ownership of the error and frees it. A null error or message is logged as an unknown
// error.
void logFailure(const std::string& what, GError* error) {
    ns::logWarning("desktop: cannot " + what + ": " + (error && error->message ? error->message : "unknown error"));
    if (error) g_error_free(error);
}

// Consumes the list. Entries without an id or a display name are skipped, and every entry is
// unreferenced together with the list.
std::vector<DesktopApplication> applicationsOf(GList* list) {
    std::vector<DesktopApplication> out;
    for (GList* item = list; item; item = item->next) {
        auto* info = G_APP_INFO(item->data);
        const char* id = g_app_info_get_id(info);
        const char* name = g_app_info_get_display_name(info);
        if (id && name) out.push_back({id, name});
    }
    g_list_free_full(list, g_object_unref);
    return out;
}

}  // namespace

void setLaunchesApplications(bool launches) {
    // A test that turns launching on must not leave it on for the next.
    static const bool registered = [] {
        ns::onTestReset([] { launching = false; });
        return true;
    }();
    (void)registered;
    launching = launches;
}
bool launchesApplications() { return launching; }

bool hasHandlerForScheme(const std::string& scheme) {
    if (scheme.empty()) return false;
    GAppInfo* info = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    if (!info) return false;
    g_object_unref(info);
    return true;
}

bool launchDefaultForURI(const std::string& uri) {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return true;
    logFailure("open " + uri, error);
    return false;
}

std::string contentTypeOfFile(const std::string& path) {
    std::string head(kSniffBytes, '\0');
    std::ifstream in(path, std::ios::binary);
    std::size_t got = 0;
    if (in) {
        // Reads at most 4096 bytes. A missing file leaves got at 0, and a shorter file leaves it
        // at the file's length.
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        got = static_cast<std::size_t>(in.gcount());
    }
    head.resize(got);
    gboolean uncertain = FALSE;
    // Without bytes (a missing or empty file) the name alone decides.
    gchar* type = g_content_type_guess(path.c_str(), got ? reinterpret_cast<const guchar*>(head.data()) : nullptr,
                                       got, &uncertain);
    std::string out = type ? type : "";
    g_free(type);
    // The guessed content type is turned into a MIME type when GIO has one for it; otherwise the
    // content type string itself is kept.
    gchar* mime = out.empty() ? nullptr : g_content_type_get_mime_type(out.c_str());
    if (mime) out = mime;
    g_free(mime);
    return out.empty() ? "application/octet-stream" : out;
}

std::vector<DesktopApplication> applicationsForContentType(const std::string& contentType) {
    if (contentType.empty()) return {};
    auto all = applicationsOf(g_app_info_get_all_for_type(contentType.c_str()));
    // GIO lists the default among the others; a person expects it first.
    if (GAppInfo* preferred = g_app_info_get_default_for_type(contentType.c_str(), FALSE)) {
        const char* id = g_app_info_get_id(preferred);
        // The loop starts at 1 because the first entry needs no move. Rotating [begin, i, i + 1)
        // brings entry i to the front and shifts the ones before it back by one, so [A, B, C] with
        // C the default becomes [C, A, B].
        for (std::size_t i = 1; id && i < all.size(); ++i)
            if (all[i].identifier == id) std::rotate(all.begin(), all.begin() + static_cast<long>(i),
                                                     all.begin() + static_cast<long>(i) + 1);
        g_object_unref(preferred);
    }
    return all;
}

bool openFileWithApplication(const std::string& path, const std::string& identifier) {
    GAppInfo* chosen = nullptr;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item && !chosen; item = item->next) {
        const char* id = g_app_info_get_id(G_APP_INFO(item->data));
        // The match is referenced before the list is freed, because freeing the list unreferences
        // every entry.
        if (id && identifier == id) chosen = G_APP_INFO(g_object_ref(item->data));
    }
    g_list_free_full(all, g_object_unref);
    if (!chosen) {
        ns::logWarning("desktop: cannot open " + path + ": no application " + identifier);
        return false;
    }
    GFile* file = g_file_new_for_path(path.c_str());
    // A one-node list on the stack, holding only this file, is enough for the launch call.
    GList files{file, nullptr, nullptr};
    GError* error = nullptr;
    const bool ok = g_app_info_launch(chosen, &files, nullptr, &error);
    g_object_unref(file);
    g_object_unref(chosen);
    if (!ok) logFailure("open " + path + " with " + identifier, error);
    return ok;
}

}  // namespace ui::desktop
