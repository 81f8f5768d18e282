#pragma once

// The shapes of sheet columns and cells, and the base of configurations parsed from sheets.

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace engine::assets {
struct DataNode;
class ReadContext;
}  // namespace engine::assets

/// The shapes in which balancing sheets come into the game: one list per column, row i of the sheet
/// being element i of every list. Each configuration built from sheets derives from
/// `ExcelParserAbstract` and fills its own tables from these in `ParseData`.
namespace core {

struct IntDoubleObject {
    int intValue = 0;
    double doubleValue = 0;
};
BOOST_DESCRIBE_STRUCT(IntDoubleObject, (), (intValue, doubleValue))

struct StringDoubleObject {
    std::string stringValue;
    double doubleValue = 0;
};
BOOST_DESCRIBE_STRUCT(StringDoubleObject, (), (stringValue, doubleValue))

struct StringStringObject {
    std::string stringValue1;
    std::string stringValue2;
};
BOOST_DESCRIBE_STRUCT(StringStringObject, (), (stringValue1, stringValue2))

struct StringStringDoubleObject {
    std::string stringValue1;
    std::string stringValue2;
    double doubleValue = 0;
};
BOOST_DESCRIBE_STRUCT(StringStringDoubleObject, (), (stringValue1, stringValue2, doubleValue))

struct DoubleList {
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
};
BOOST_DESCRIBE_STRUCT(DoubleList, (), (values))

struct StringList {
    std::vector<std::string> stringObjects;
};
BOOST_DESCRIBE_STRUCT(StringList, (), (stringObjects))

struct IntDoubleList {
    std::vector<IntDoubleObject> intDoubleObjects;
    void Add(IntDoubleObject value) { intDoubleObjects.push_back(std::move(value)); }
};
BOOST_DESCRIBE_STRUCT(IntDoubleList, (), (intDoubleObjects))

struct StringDoubleList {
    std::vector<StringDoubleObject> stringDoubleObjects;
    void Add(StringDoubleObject value) { stringDoubleObjects.push_back(std::move(value)); }
};
BOOST_DESCRIBE_STRUCT(StringDoubleList, (), (stringDoubleObjects))

/// A cell of (name, value) pairs is written as a map in the pairs' order, `"{railPiece: 1,
/// workerCount: 1}"`; an empty cell is an empty list, and a name given twice is a mistake.
void ReadAsset(const engine::assets::DataNode& node, StringDoubleList& value,
               engine::assets::ReadContext& context);
engine::assets::DataNode WriteAsset(const StringDoubleList& value);

struct StringStringList {
    std::vector<StringStringObject> stringStringObjects;
    void Add(StringStringObject value) { stringStringObjects.push_back(std::move(value)); }
};
BOOST_DESCRIBE_STRUCT(StringStringList, (), (stringStringObjects))

struct StringStringDoubleList {
    std::vector<StringStringDoubleObject> stringStringDoubleObjects;
    void Add(StringStringDoubleObject value) { stringStringDoubleObjects.push_back(std::move(value)); }
};
BOOST_DESCRIBE_STRUCT(StringStringDoubleList, (), (stringStringDoubleObjects))

/// A configuration whose tables are parsed from sheets. Here the sheets are CSV files, parsed when the
/// configuration loads: the asset layer calls `OnAfterDeserialize`, which runs `ParseData`.
class ExcelParserAbstract {
public:
    virtual ~ExcelParserAbstract() = default;
    virtual void ParseData() = 0;
    void OnAfterDeserialize() { ParseData(); }
};

}  // namespace core
