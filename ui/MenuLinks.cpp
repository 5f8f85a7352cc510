/*
 * Reads the menu links from a text resource and falls back entry by entry to the built-in values.
 * Get loads the text once; Parse starts from the defaults and overwrites only the entries that
 * have a usable value.
 */
#include "ui/MenuLinks.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/TextResources.h"

MenuLinks MenuLinks::Parse(const std::string& text, const std::string& source) {
    MenuLinks links;
    // The false turns parse exceptions off: malformed text yields a discarded value, which the
    // is_object check rejects.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Console::Warning(source + ": not a JSON object; the built-in links are used");
        return links;
    }
    const auto read = [&](const char* key, std::string& value) {
        const auto found = root.find(key);
        // An empty string counts as missing, so a blank entry cannot wipe a default.
        if (found != root.end() && found->is_string() && !found->get<std::string>().empty()) {
            value = found->get<std::string>();
        } else {
            engine::Console::Warning(source + ": \"" + key + "\" missing or not a text; the built-in value is used");
        }
    };
    read("support_email", links.supportEmail);
    read("privacy_url", links.privacyUrl);
    read("terms_url", links.termsUrl);
    read("store_url", links.storeUrl);
    return links;
}

const MenuLinks& MenuLinks::Get() {
    // A fallback is kept for the whole run too: a failed load is not tried again.
    static const MenuLinks links = [] {
        const auto text = engine::TextResources::Load(kResourceName);
        if (!text) {
            engine::Console::Warning(std::string("resource ") + kResourceName +
                                     " not found; the built-in links are used");
            return MenuLinks();
        }
        return Parse(*text, std::string("resource ") + kResourceName);
    }();
    return links;
}
