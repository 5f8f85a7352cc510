#pragma once
// The maker's addresses the menus open: the support mail, the privacy, terms and store
// pages. Settings read from the text resource "Links" (data/Links.json); a missing
// file or key keeps the built-in default of that entry, with a warning.
#include <string>

class MenuLinks {
public:
    static constexpr const char* kResourceName = "Links";

    std::string supportEmail = "support@lanesweep.example";
    std::string privacyUrl = "https://lanesweep.example/privacy.html";
    std::string termsUrl = "https://lanesweep.example/terms.html";
    std::string storeUrl = "https://play.google.com/store/apps/details?id=com.lanesweep.game";

    // Read once, at the first call.
    static const MenuLinks& Get();
    // `source` names the text in warnings.
    static MenuLinks Parse(const std::string& text, const std::string& source);
};
