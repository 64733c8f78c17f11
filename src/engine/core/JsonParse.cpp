// Apart from Json.cpp because the parser is slow to compile.

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Builds a value from the parser's events. Returning false stops the parse.
class Builder final : public nlohmann::json::json_sax_t {
public:
    Json TakeResult() { return std::move(m_Result); }

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override
    {
        return std::in_range<int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

    bool start_array(size_t) override { return Open(); }
    bool end_array() override { return Close(Json::Array(std::move(m_Open.back().elements))); }
    bool start_object(size_t) override { return Open(); }

    bool key(std::string& name) override
    {
        m_Open.back().key = std::move(name);
        return true;
    }

    bool end_object() override
    {
        auto& members = m_Open.back().members;
        Json object = Json::Object();
        object.AsObject().assign(std::move_iterator(members.begin()), std::move_iterator(members.end()));
        return Close(std::move(object));
    }

private:
    // An array or an object that is still being read.
    struct Container {
        Json::Elements elements;
        OrderedMap<std::string, Json> members;  // finds repeated keys without a walk
        std::optional<std::string> key;         // of the next value; never set in an array
    };

    bool Open()
    {
        m_Open.emplace_back();
        return m_Open.size() <= Json::kMaxDepth;
    }

    bool Close(Json finished)
    {
        m_Open.pop_back();
        return Add(std::move(finished));
    }

    bool Add(Json value)
    {
        if (m_Open.empty())
            m_Result = std::move(value);
        else if (Container& parent = m_Open.back(); parent.key)
            parent.members.insert_or_assign(*parent.key, std::move(value));
        else
            parent.elements.push_back(std::move(value));
        return true;
    }

    std::vector<Container> m_Open;
    Json m_Result;
};

}  // namespace

std::optional<Json> Json::Parse(std::string_view text)
{
    // The parser would take a zero byte for the end, and accept whatever follows it.
    if (engine::Contains(text, '\0'))
        return std::nullopt;
    Builder builder;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder))
        return std::nullopt;
    return builder.TakeResult();
}

}  // namespace engine
