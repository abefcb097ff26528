/*
 * Builds a two-column grid dialog from a LegEntryForm and runs it for a route and plan held by
 * reference. setUp labels the rows with the route's points and fills every row's edits from
 * actions.shown. OK reads all 16 rows back and leaves the decision to actions.store, whose false
 * keeps the dialog open.
 */
#include "dialogs/flight/leg_entry_dialog.h"

namespace korvelin {

namespace {

// Half of the rows, each a route point with its edits under their headings.
ui::ControlDef column(const LegEntryForm& form, int firstRow) {
    // The grid has one column per edit plus the identifier column, and its first cell is an empty
    // heading above the identifiers. The wind form's two edits make three columns, and firstRow 9
    // gives rows 9 to 16.
    std::vector<ui::ControlDef> cells{ui::label("")};
    for (const LegEntryEdit& edit : form.edits) cells.push_back(ui::label(edit.heading));
    for (int i = firstRow; i < firstRow + kLegEntryRows / 2; ++i) {
        cells.push_back(ui::text(form.firstLabel + i - 1).width(4));
        for (const LegEntryEdit& edit : form.edits)
            cells.push_back(ui::edit(edit.id(i)).limit(edit.chars).width(edit.widthChars));
    }
    return ui::grid(static_cast<int>(form.edits.size()) + 1, std::move(cells));
}

class LegEntryDialog final : public ui::Dialog {
public:
    LegEntryDialog(const LegEntryForm& form, const FlightRoute& route, const FlightPlan& plan,
                   const LegEntryActions& actions)
        : form_(form), route_(route), plan_(plan), actions_(actions) {}

    // Row i shows the point that starts leg i (and, for a form with a destination row,
    // the destination after the last leg's row) and the stored entry of leg i.
    void setUp(ui::Controls& c) override {
        const std::vector<RouteLeg> legs = route_.legs();
        std::vector<std::size_t> points;
        for (const RouteLeg& leg : legs) points.push_back(leg.from);
        // With 3 legs A–B, B–C and C–D the points are A, B and C, plus D when the form has a
        // destination row; the later rows keep empty labels.
        if (form_.destinationRow && !legs.empty()) points.push_back(legs.back().to);
        for (std::size_t i = 0; i < points.size() && i < kLegEntryRows; ++i)
            c.setText(form_.firstLabel + static_cast<int>(i), route_.ident(points[i]));
        for (int i = 1; i <= kLegEntryRows; ++i) {
            // Every one of the 16 rows shows its stored entry whatever the leg count, so
            // plan_.legEntries must hold at least 16 entries.
            const std::vector<std::string> texts = actions_.shown(plan_.legEntries[static_cast<std::size_t>(i - 1)]);
            for (std::size_t e = 0; e < form_.edits.size() && e < texts.size(); ++e)
                c.setText(form_.edits[e].id(i), texts[e]);
        }
    }

    bool canClose(ui::Controls& c) override {
        LegEntryRows rows;
        for (int i = 1; i <= kLegEntryRows; ++i) {
            std::vector<std::string> row;
            // Each edit is read cut to its chars, the same limit the template set for typing.
            for (const LegEntryEdit& edit : form_.edits) row.push_back(c.text(edit.id(i), edit.chars));
            rows.push_back(std::move(row));
        }
        return actions_.store(c, rows);
    }

private:
    const LegEntryForm& form_;
    const FlightRoute& route_;
    const FlightPlan& plan_;
    const LegEntryActions& actions_;
};

}  // namespace

ui::DialogTemplate legEntryTemplate(const LegEntryForm& form) {
    return {form.name,
            form.caption,
            {ui::row({column(form, 1), column(form, kLegEntryRows / 2 + 1)}), ui::buttons({ui::okButton()})}};
}

void runLegEntry(ui::Toolkit& toolkit, ui::Owner owner, const ui::DialogTemplate& dialogTemplate,
                 const LegEntryForm& form, const FlightRoute& route, const FlightPlan& plan,
                 const LegEntryActions& actions) {
    LegEntryDialog dialog(form, route, plan, actions);
    // The dialog's result is not looked at, because storing happens inside canClose.
    toolkit.runDialog(owner, dialogTemplate, dialog);
}

}  // namespace korvelin
