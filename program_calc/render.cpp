#include "program_calc/render.h"

#include <utility>
#include <vector>

#include "program_calc/table.h"
#include "program_calc/texts.h"

namespace calc {
namespace {

using Align = Table::Align;
using Cell = Table::Cell;

std::string yesNo(bool value) {
    return value ? "yes" : "no";
}

std::string clocksText(serial::Clocking clocking) {
    return integerText(serial::clocksPerTick(clocking)) + " clocks";
}

// "Timer 1, SMOD 1" or "Timer 1 and Timer 2": the generators shown.
std::string generatorsText(const Options& options) {
    std::string text;
    for (const serial::Generator generator : shownGenerators(options)) {
        if (!text.empty()) text += " and ";
        text += "Timer " + integerText(timerNumber(generator));
        if (generator == serial::Generator::Timer1 && options.smod) {
            text += ", SMOD " + integerText(*options.smod);
        }
    }
    return text;
}

// "12 clocks, Timer 1, tolerance 2.00%": what every answer was computed for.
std::string settingsLine(const Options& options) {
    return clocksText(options.clocking) + ", " + generatorsText(options) + ", tolerance " +
           deviationText(options.tolerancePercent);
}

// How a table of advice is laid out: with one generator its register names
// the reload column; with both, a Timer column says whose each row is.
struct AdviceLayout {
    std::vector<serial::Generator> generators;
    // CSV only: whether the rate lies within the generator's range, a column
    // the terminal folds into Within.
    bool reachableColumn = false;

    bool both() const { return generators.size() > 1; }
    bool showsSmod() const { return generators.front() == serial::Generator::Timer1; }
};

AdviceLayout terminalLayout(const Options& options) {
    return {shownGenerators(options), false};
}

AdviceLayout csvLayout(const Options& options) {
    return {shownGenerators(options), true};
}

// The Within column for a terminal: where no reload value reaches the rate,
// the row says so.
std::string withinText(const serial::ReloadAdvice& advice) {
    if (advice.reachable) return yesNo(advice.withinTolerance);
    return advice.withinTolerance ? "yes, at the limit" : "not reachable";
}

// The columns of a reload value with its rate and deviation, after `leading`.
std::vector<Table::Column> adviceColumns(const AdviceLayout& layout,
                                         std::vector<Table::Column> leading) {
    if (layout.both()) leading.push_back({"Timer", "timer", Align::Right});
    if (layout.showsSmod()) leading.push_back({"SMOD", "smod", Align::Right});
    const std::string reg = layout.both() ? "Reload" : reloadRegister(layout.generators.front());
    leading.push_back({reg, "reload", Align::Right});
    leading.push_back({"Hex", "reload_hex", Align::Left});
    leading.push_back({"Reached", "reached_rate", Align::Right});
    leading.push_back({"Deviation", "deviation_percent", Align::Right});
    leading.push_back({"Within", "within_tolerance", Align::Left});
    leading.push_back({"Nearest", "nearest_reload", Align::Right});
    if (layout.reachableColumn) leading.push_back({"", "reachable", Align::Left});
    return leading;
}

std::vector<Cell> adviceCells(const AdviceLayout& layout, const serial::ReloadAdvice& advice,
                              std::vector<Cell> leading) {
    const serial::ReloadChoice& best = advice.best;
    const serial::Generator generator = advice.setting.generator;
    if (layout.both()) {
        const std::string timer = integerText(timerNumber(generator));
        leading.push_back({timer, timer});
    }
    if (layout.showsSmod()) {
        if (generator == serial::Generator::Timer1) {
            const std::string smod = integerText(advice.setting.smod);
            leading.push_back({smod, smod});
        } else {
            leading.push_back({"-", ""});
        }
    }
    const std::string reload = integerText(best.reload);
    const std::string hex = reloadHex(generator, best.reload);
    leading.push_back({reload, reload});
    leading.push_back({hex, hex});
    leading.push_back({rateText(best.reachedRate), plainNumber(best.reachedRate)});
    leading.push_back({deviationText(best.deviationPercent), plainNumber(best.deviationPercent)});
    leading.push_back({withinText(advice), yesNo(advice.withinTolerance)});
    const std::string nearest = integerText(advice.nearest.reload);
    leading.push_back({advice.differs() ? nearest : "same", nearest});
    if (layout.reachableColumn) leading.push_back({"", yesNo(advice.reachable)});
    return leading;
}

// One row per rate and generator shown.
Table ratesTable(const AdviceLayout& layout, const RatesAnswer& answer) {
    Table table(adviceColumns(layout, {{"Baud rate", "rate", Align::Right}}));
    for (const RatesLine& line : answer.lines) {
        const std::string rate = integerText(line.rate);
        for (const serial::ReloadAdvice& advice : line.byGenerator) {
            table.addRow(adviceCells(layout, advice, {{rate, rate}}));
        }
    }
    return table;
}

Table commonTable(const AdviceLayout& layout, const CrystalsAnswer& answer) {
    Table table(adviceColumns(layout, {{"Quartz (MHz)", "quartz_mhz", Align::Right}}));
    for (const serial::QuartzMatch& match : answer.common) {
        const std::string quartz(match.megahertzText);
        table.addRow(adviceCells(layout, match.advice, {{quartz, quartz}}));
    }
    return table;
}

// The exact frequencies of modes 1 and 3 with Timer 1.
Table exactTable(const serial::ExactCrystals& exact) {
    Table table({{"Quartz (MHz)", "quartz_mhz", Align::Right},
                 {"SMOD", "smod", Align::Right},
                 {"TH1", "reload", Align::Right},
                 {"Hex", "reload_hex", Align::Left}});
    for (const serial::CrystalCandidate& candidate : exact.timer1) {
        const std::string smod = integerText(candidate.smod);
        const std::string reload = integerText(candidate.reload);
        const std::string hex = reloadHex(serial::Generator::Timer1, candidate.reload);
        table.addRow({{megahertzText(candidate.megahertz), plainNumber(candidate.megahertz, 9)},
                      {smod, smod},
                      {reload, reload},
                      {hex, hex}});
    }
    return table;
}

// ---- the aligned table for a terminal

std::string ratesText(const Options& options, const RatesAnswer& answer) {
    return "Quartz " + quartzMegahertzText(options.quartz.hz) + " MHz, " + settingsLine(options) +
           "\n\n" + ratesTable(terminalLayout(options), answer).aligned();
}

std::string choiceText(serial::Generator generator, const serial::ReloadChoice& choice) {
    return reloadRegister(generator) + " " + integerText(choice.reload) + " (" +
           reloadHex(generator, choice.reload) + "): " + rateText(choice.reachedRate) +
           " baud, deviation " + deviationText(choice.deviationPercent);
}

std::string reloadText(const Options& options, const ReloadAnswer& answer) {
    const serial::ReloadAdvice& advice = answer.line.advice;
    const serial::Generator generator = advice.setting.generator;
    std::string text = "Quartz " + quartzMegahertzText(options.quartz.hz) + " MHz, " +
                       integerText(answer.line.rate) + " baud, " + settingsLine(options) + "\n\n";
    text += "Timer " + integerText(timerNumber(generator));
    if (generator == serial::Generator::Timer1) {
        text += ", SMOD " + integerText(advice.setting.smod);
    }
    text += ": " + choiceText(generator, advice.best) + "\n";
    if (!advice.reachable) {
        text += "The rate is beyond this generator's range: the nearest end of it is shown.\n";
    }
    text += advice.withinTolerance ? "Within the tolerance.\n" : "NOT within the tolerance.\n";
    if (advice.differs()) {
        text += "The integer nearest the exact reload value (the window's Calculate parameters): " +
                choiceText(generator, advice.nearest) + "\n";
    }
    return text;
}

std::string crystalsText(const Options& options, const CrystalsAnswer& answer) {
    std::string text = integerText(options.rate) + " baud, " + settingsLine(options) + "\n";
    if (answer.hasExact) {
        const serial::ExactCrystals& exact = answer.exact;
        text += "\nExact quartz frequencies (MHz)\n";
        text += "Mode 0: " + megahertzText(exact.mode0Mhz) + "\n";
        text += "Mode 2, SMOD 0: " + megahertzText(exact.mode2Smod0Mhz) + "\n";
        text += "Mode 2, SMOD 1: " + megahertzText(exact.mode2Smod1Mhz) + "\n";
        text += "Modes 1 and 3, Timer 1, up to 100 MHz:";
        const Table table = exactTable(exact);
        text += table.empty() ? " none\n" : "\n" + table.aligned();
    }
    text += "\nCommon crystals within " + deviationText(options.tolerancePercent) + ":";
    const Table common = commonTable(terminalLayout(options), answer);
    text += common.empty() ? " none\n" : "\n" + common.aligned();
    return text;
}

// ---- CSV

std::string crystalsCsv(const CrystalsAnswer& answer) {
    Table table({{"", "kind", Align::Left},
                 {"", "quartz_mhz", Align::Left},
                 {"", "mode", Align::Left},
                 {"", "timer", Align::Left},
                 {"", "smod", Align::Left},
                 {"", "reload", Align::Left},
                 {"", "reload_hex", Align::Left},
                 {"", "reached_rate", Align::Left},
                 {"", "deviation_percent", Align::Left},
                 {"", "nearest_reload", Align::Left}});
    auto plainRow = [&](std::vector<std::string> fields) {
        std::vector<Cell> cells;
        for (std::string& field : fields)
            cells.push_back({field, std::move(field)});
        table.addRow(std::move(cells));
    };
    if (answer.hasExact) {
        const serial::ExactCrystals& exact = answer.exact;
        plainRow({"exact", plainNumber(exact.mode0Mhz, 9), "0", "", "", "", "", "", "", ""});
        plainRow({"exact", plainNumber(exact.mode2Smod0Mhz, 9), "2", "", "0", "", "", "", "", ""});
        plainRow({"exact", plainNumber(exact.mode2Smod1Mhz, 9), "2", "", "1", "", "", "", "", ""});
        for (const serial::CrystalCandidate& candidate : exact.timer1) {
            plainRow({"exact", plainNumber(candidate.megahertz, 9), "1/3", "1",
                      integerText(candidate.smod), integerText(candidate.reload),
                      reloadHex(serial::Generator::Timer1, candidate.reload), "", "", ""});
        }
    }
    for (const serial::QuartzMatch& match : answer.common) {
        const serial::ReloadAdvice& advice = match.advice;
        const serial::Generator generator = advice.setting.generator;
        plainRow({"common", std::string(match.megahertzText), "1/3",
                  integerText(timerNumber(generator)),
                  generator == serial::Generator::Timer1 ? integerText(advice.setting.smod) : "",
                  integerText(advice.best.reload), reloadHex(generator, advice.best.reload),
                  plainNumber(advice.best.reachedRate), plainNumber(advice.best.deviationPercent),
                  integerText(advice.nearest.reload)});
    }
    return table.csv();
}

// ---- JSON

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kDigits[] = "0123456789abcdef";
            json += "\\u00";
            json += kDigits[(c >> 4) & 0xF];
            json += kDigits[c & 0xF];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// An object's members in order, written on one line.
class JsonObject {
public:
    JsonObject& raw(std::string_view key, std::string value) {
        members_.emplace_back(std::string(key), std::move(value));
        return *this;
    }
    JsonObject& text(std::string_view key, std::string_view value) {
        return raw(key, jsonString(value));
    }
    JsonObject& integer(std::string_view key, std::int64_t value) {
        return raw(key, integerText(value));
    }
    JsonObject& boolean(std::string_view key, bool value) {
        return raw(key, value ? "true" : "false");
    }
    // Members one per line, indented, for the top level.
    std::string multiline() const {
        std::string json = "{\n";
        for (std::size_t i = 0; i < members_.size(); ++i) {
            json += "  " + jsonString(members_[i].first) + ": " + members_[i].second;
            json += i + 1 < members_.size() ? ",\n" : "\n";
        }
        return json + "}\n";
    }
    std::string line() const {
        std::string json = "{";
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (i > 0) json += ", ";
            json += jsonString(members_[i].first) + ": " + members_[i].second;
        }
        return json + "}";
    }

private:
    std::vector<std::pair<std::string, std::string>> members_;
};

// An array of objects, one a line, at the second level.
std::string jsonArray(const std::vector<JsonObject>& items) {
    if (items.empty()) return "[]";
    std::string json = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        json += "    " + items[i].line() + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return json + "  ]";
}

std::string smodJson(const std::optional<int>& smod) {
    return smod ? integerText(*smod) : "null";
}

JsonObject choiceJson(serial::Generator generator, const serial::ReloadChoice& choice) {
    JsonObject json;
    json.integer("reload", choice.reload)
        .text("reload_hex", reloadHex(generator, choice.reload))
        .raw("reached_rate", plainNumber(choice.reachedRate))
        .text("reached_rate_text", rateText(choice.reachedRate))
        .raw("deviation_percent", plainNumber(choice.deviationPercent))
        .text("deviation_text", deviationText(choice.deviationPercent));
    return json;
}

// One setting's advice; `leading` first.
JsonObject adviceJson(JsonObject leading, const serial::ReloadAdvice& advice) {
    const serial::Generator generator = advice.setting.generator;
    leading.integer("timer", timerNumber(generator))
        .raw("smod",
             generator == serial::Generator::Timer1 ? integerText(advice.setting.smod) : "null");
    const JsonObject best = choiceJson(generator, advice.best);
    leading.raw("best", best.line());
    leading.raw("nearest", choiceJson(generator, advice.nearest).line());
    leading.boolean("differs", advice.differs())
        .boolean("reachable", advice.reachable)
        .boolean("within_tolerance", advice.withinTolerance);
    return leading;
}

// The generator shown, or null when both are.
std::string timerJson(const Options& options) {
    const std::vector<serial::Generator> shown = shownGenerators(options);
    return shown.size() == 1 ? integerText(timerNumber(shown.front())) : "null";
}

JsonObject headJson(const Options& options, std::string_view command, const Answer& answer) {
    JsonObject json;
    json.text("command", command);
    if (options.command != Command::Crystals) {
        json.text("quartz", options.quartzText)
            .raw("quartz_hz", plainNumber(options.quartz.hz))
            .text("quartz_mhz_text", quartzMegahertzText(options.quartz.hz));
    }
    if (options.command != Command::Rates) json.integer("rate", options.rate);
    json.integer("clocks", serial::clocksPerTick(options.clocking))
        .raw("timer", timerJson(options))
        .raw("smod", smodJson(options.smod))
        .raw("tolerance_percent", plainNumber(options.tolerancePercent))
        .boolean("within_tolerance", withinTolerance(answer));
    return json;
}

std::string answerJson(const Options& options, const Answer& answer) {
    if (const auto* rates = std::get_if<RatesAnswer>(&answer)) {
        std::vector<JsonObject> rows;
        const bool both = shownGenerators(options).size() > 1;
        for (const RatesLine& line : rates->lines) {
            JsonObject leading;
            leading.integer("rate", line.rate);
            JsonObject row = adviceJson(std::move(leading), line.best());
            // The row itself stays the best advice, as with one generator;
            // each generator's own follows.
            if (both) {
                std::string generators = "[";
                for (const serial::ReloadAdvice& advice : line.byGenerator) {
                    if (generators.size() > 1) generators += ", ";
                    generators += adviceJson({}, advice).line();
                }
                row.raw("generators", generators + "]");
            }
            rows.push_back(std::move(row));
        }
        return headJson(options, "rates", answer).raw("rows", jsonArray(rows)).multiline();
    }
    if (const auto* reload = std::get_if<ReloadAnswer>(&answer)) {
        JsonObject leading;
        leading.integer("rate", reload->line.rate);
        return headJson(options, "reload", answer)
            .raw("result", adviceJson(std::move(leading), reload->line.advice).line())
            .multiline();
    }
    const auto& crystals = std::get<CrystalsAnswer>(answer);
    std::string exactJson = "null";
    if (crystals.hasExact) {
        std::vector<JsonObject> timer1;
        for (const serial::CrystalCandidate& candidate : crystals.exact.timer1) {
            JsonObject item;
            item.raw("quartz_mhz", plainNumber(candidate.megahertz, 9))
                .integer("smod", candidate.smod)
                .integer("reload", candidate.reload)
                .text("reload_hex", reloadHex(serial::Generator::Timer1, candidate.reload));
            timer1.push_back(std::move(item));
        }
        JsonObject exact;
        exact.raw("mode0_mhz", plainNumber(crystals.exact.mode0Mhz, 9))
            .raw("mode2_smod0_mhz", plainNumber(crystals.exact.mode2Smod0Mhz, 9))
            .raw("mode2_smod1_mhz", plainNumber(crystals.exact.mode2Smod1Mhz, 9));
        exactJson = exact.line();
        exactJson.pop_back();
        exactJson += ", \"timer1\": " + jsonArray(timer1) + "}";
    }
    std::vector<JsonObject> common;
    for (const serial::QuartzMatch& match : crystals.common) {
        JsonObject leading;
        leading.text("quartz_mhz", match.megahertzText)
            .raw("quartz_hz", plainNumber(match.quartzHz));
        common.push_back(adviceJson(std::move(leading), match.advice));
    }
    return headJson(options, "crystals", answer)
        .raw("exact", exactJson)
        .raw("common", jsonArray(common))
        .multiline();
}

}  // namespace

std::string renderAnswer(const Options& options, const Answer& answer) {
    switch (options.format) {
        case Format::Json:
            return answerJson(options, answer);
        case Format::Csv:
            if (const auto* rates = std::get_if<RatesAnswer>(&answer)) {
                return ratesTable(csvLayout(options), *rates).csv();
            }
            if (const auto* reload = std::get_if<ReloadAnswer>(&answer)) {
                const RatesLine line{reload->line.rate, {reload->line.advice}};
                return ratesTable(csvLayout(options), RatesAnswer{{line}}).csv();
            }
            return crystalsCsv(std::get<CrystalsAnswer>(answer));
        case Format::Table:
            break;
    }
    if (const auto* rates = std::get_if<RatesAnswer>(&answer)) return ratesText(options, *rates);
    if (const auto* reload = std::get_if<ReloadAnswer>(&answer))
        return reloadText(options, *reload);
    return crystalsText(options, std::get<CrystalsAnswer>(answer));
}

}  // namespace calc
