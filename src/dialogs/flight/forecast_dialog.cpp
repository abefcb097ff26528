/*
 * Lets the user paste or load a winds aloft bulletin and parses it when the dialog is confirmed.
 * Open File reads the chosen file through readExchangeFile as the bulletin kind and replaces the
 * box text with it, with its line ends made CR LF. OK runs readBulletin on the box text and keeps
 * the result in the dialog. runForecastEntry returns that result only when runDialog reports OK.
 */
#include "dialogs/flight/forecast_dialog.h"

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "forecast/bulletin.h"

namespace korvelin {

namespace {

using namespace forecast_ids;

constexpr const char* kCaption = "WINDS ALOFT FORECAST";

// The box holds carriage return and line feed line ends.
std::string withCrLf(const std::string& text) {
    std::string out;
    // Room for one added carriage return per 40 characters; any further growth is still handled by
    // the appends.
    out.reserve(text.size() + text.size() / 40);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone LF gets a CR before it and an LF already after a CR does not, so "a\nb" becomes
        // "a\r\nb" while "a\r\nb" stays as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

class ForecastDialog final : public ui::Dialog {
public:
    explicit ForecastDialog(ui::Toolkit& toolkit) : toolkit_(toolkit) {}

    void command(ui::Controls& c, int id) override {
        if (id != kOpenFile) return;
        const std::optional<std::string> path =
            toolkit_.chooseFileToOpen(c.owner(), "Open a winds aloft bulletin", "Text files (*.txt *.TXT)");
        if (!path) return;
        // A file that cannot be read leaves the box as it was and only shows the error text.
        try {
            c.setText(kText, withCrLf(readExchangeFile(*path, kBulletinFileKind)));
        } catch (const ExchangeError& e) {
            toolkit_.message(c.owner(), e.what(), kCaption);
        }
    }

    bool canClose(ui::Controls& c) override {
        try {
            // bulletin_ changes only when the whole box parses; returning false leaves the dialog
            // open for another try.
            bulletin_ = readBulletin(c.text(kText));
            return true;
        } catch (const BulletinError& e) {
            toolkit_.message(c.owner(), std::string("The bulletin cannot be read: ") + e.what(), kCaption);
            return false;
        }
    }

    const Bulletin& bulletin() const { return bulletin_; }

private:
    ui::Toolkit& toolkit_;
    Bulletin bulletin_;
};

}  // namespace

const ui::DialogTemplate& forecastTemplate() {
    static const ui::DialogTemplate kTemplate{
        "FORECAST",
        kCaption,
        {
            ui::label("Paste the winds and temperatures aloft bulletin (FB), or open a saved one:"),
            ui::multiLineEdit(kText).width(72),
            ui::row({ui::button(kOpenFile, "Open File\x85")}),  // Windows-1252 ellipsis
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

std::optional<Bulletin> runForecastEntry(ui::Toolkit& toolkit, ui::Owner owner) {
    ForecastDialog dialog(toolkit);
    if (toolkit.runDialog(owner, forecastTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.bulletin();
}

}  // namespace korvelin
