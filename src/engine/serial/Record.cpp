/*
 * Turns plain C++ values into nodes of a Document and reads them back. When building, the class
 * node goes in first; each string, array or list then becomes one or more nodes of its own, and
 * the member appended to the class node refers to them by id. When reading, a view looks a member
 * up by name, checks its kind, follows the reference and copies the contents out. The view keeps
 * the first failure it meets. Accessors return the same default for an absent member and a
 * misshapen one, so valid() is what tells them apart, and it should be asked after the last read.
 */
#include "engine/serial/Record.h"

namespace engine::serial {
namespace {

// Used both to compose list names and to recognise them. It ends before the element type, so a
// match says that a record is a List<T> but not of what.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr const char* kInt32 = "System.Int32";
constexpr const char* kString = "System.String";
constexpr const char* kInt32Grid = "System.Int32[,]";
constexpr const char* kSingleArray = "System.Single[]";

// Calls make once per element, in order. For strings and nested arrays make adds a node to the
// document itself, so those nodes are added before the array that refers to them.
template <class T, class F>
std::vector<Value> Items(const std::vector<T>& values, F make) {
    std::vector<Value> items;
    items.reserve(values.size());
    for (const T& v : values) {
        items.push_back(make(v));
    }
    return items;
}

// Adds a one-dimensional array, also for the jagged shape: an array of arrays has one length here,
// and each inner array is a node with its own lengths.
NodeId AddArray(Document& doc, TypeInfo element, std::vector<Value> items,
                ArrayShape shape = ArrayShape::Single) {
    // Taken while items still holds its elements, since the vector is moved into the node below.
    const auto n = static_cast<std::int32_t>(items.size());
    return doc.add(ArrayNode{
        .shape = shape, .lengths = {n}, .element = std::move(element), .items = std::move(items)});
}

// List<T> as .NET writes it: the element array (here exactly as long as the
// list), the count and a version number.
NodeId AddList(Document& doc, std::string_view elementType, TypeInfo itemsType, NodeId itemsArray) {
    // The array must already be in the document, because the count is read from its node. std::get
    // throws if the id names another kind of node. For three elements the list gets _items
    // pointing at an array of lengths {3}, _size 3 and _version 3.
    const auto count = static_cast<std::int32_t>(std::get<ArrayNode>(doc[itemsArray]).items.size());
    ClassNode list{.name = ListClassName(elementType), .library = "", .members = {}};
    list.members.push_back({"_items", std::move(itemsType), Value::Ref(itemsArray)});
    list.members.push_back(
        {"_size", TypeInfo::Primitive(PrimitiveType::Int32), Value::Of(Primitive::Int32(count))});
    // Has no part in reading a list back here: listItems looks only at _items and _size.
    list.members.push_back({"_version", TypeInfo::Primitive(PrimitiveType::Int32),
                            Value::Of(Primitive::Int32(count))});
    return doc.add(std::move(list));
}

// The rank picks the shape: lengths {2, 3} give a rectangular array, {3} a single one. The cells
// are taken over in their row-major order, so in the 2 x 3 grid the cell at row 1, column 0 is
// item 3. The caller must supply as many cells as the lengths multiply to, here six; nothing in
// this function compares the two.
NodeId AddGrid(Document& doc, const Int32Grid& grid) {
    ArrayNode arr{
        .shape = grid.lengths.size() > 1 ? ArrayShape::Rectangular : ArrayShape::Single,
        .lengths = grid.lengths,
        .element = TypeInfo::Primitive(PrimitiveType::Int32),
        .items = Items(grid.cells, [](std::int32_t c) { return Value::Of(Primitive::Int32(c)); })};
    return doc.add(std::move(arr));
}

NodeId AddSingles(Document& doc, const std::vector<float>& values) {
    return AddArray(doc, TypeInfo::Primitive(PrimitiveType::Single),
                    Items(values, [](float f) { return Value::Of(Primitive::Single(f)); }));
}

}  // namespace

// The inner brackets enclose the element type together with its assembly, whose identity contains
// commas itself. "System.Int32" becomes the list prefix, then "System.Int32, mscorlib, ..." and
// the two closing brackets.
std::string ListClassName(std::string_view elementType) {
    std::string name(kListPrefix);
    name += elementType;
    name += ", ";
    name += kCoreLibrary;
    name += "]]";
    return name;
}

// The class node is added empty, before anything its members will refer to. The builder keeps a
// reference to the document, so the document must outlive it.
RecordBuilder::RecordBuilder(Document& doc, std::string className, std::string library)
    : doc_(doc),
      node_(doc.add(
          ClassNode{.name = std::move(className), .library = std::move(library), .members = {}})) {}

// Finds the class node by id on each call instead of keeping a reference to it, because the typed
// methods add further nodes to the document between members. Members are appended as they come: a
// name used twice gives two members.
void RecordBuilder::add(std::string name, TypeInfo type, Value value) {
    std::get<ClassNode>(doc_[node_])
        .members.push_back({std::move(name), std::move(type), std::move(value)});
}

RecordBuilder& RecordBuilder::int32(std::string name, std::int32_t value) {
    add(std::move(name), TypeInfo::Primitive(PrimitiveType::Int32),
        Value::Of(Primitive::Int32(value)));
    return *this;
}

RecordBuilder& RecordBuilder::boolean(std::string name, bool value) {
    add(std::move(name), TypeInfo::Primitive(PrimitiveType::Boolean),
        Value::Of(Primitive::Boolean(value)));
    return *this;
}

RecordBuilder& RecordBuilder::single(std::string name, float value) {
    add(std::move(name), TypeInfo::Primitive(PrimitiveType::Single),
        Value::Of(Primitive::Single(value)));
    return *this;
}

// The 64 bits are handed on without conversion, and RecordView::dateTime returns the stored bits
// in the same way.
RecordBuilder& RecordBuilder::dateTime(std::string name, std::uint64_t raw) {
    add(std::move(name), TypeInfo::Primitive(PrimitiveType::DateTime),
        Value::Of(Primitive::DateTime(raw)));
    return *this;
}

// None and the empty string stay distinct: none becomes a null reference, while an empty string
// gets a string node. The member is declared as a string in both cases.
RecordBuilder& RecordBuilder::string(std::string name, const std::optional<std::string>& value) {
    add(std::move(name), TypeInfo::String(),
        value ? Value::Ref(doc_.addString(*value)) : Value::Null());
    return *this;
}

RecordBuilder& RecordBuilder::booleanArray(std::string name,
                                           const std::optional<std::vector<bool>>& value) {
    // Stays as constructed when there is no value. The member is still added with its full type,
    // so the record has the same members whether or not a value was given.
    Value v;
    if (value) {
        v = Value::Ref(
            AddArray(doc_, TypeInfo::Primitive(PrimitiveType::Boolean),
                     Items(*value, [](bool b) { return Value::Of(Primitive::Boolean(b)); })));
    }
    add(std::move(name), TypeInfo::PrimitiveArray(PrimitiveType::Boolean), std::move(v));
    return *this;
}

RecordBuilder& RecordBuilder::dateTimeArray(
    std::string name, const std::optional<std::vector<std::uint64_t>>& value) {
    Value v;
    if (value) {
        // Inside the array the element type is still the primitive DateTime, which is what
        // RecordView::array compares against. Only the member's declaration differs from the other
        // primitive arrays.
        v = Value::Ref(AddArray(
            doc_, TypeInfo::Primitive(PrimitiveType::DateTime),
            Items(*value, [](std::uint64_t raw) { return Value::Of(Primitive::DateTime(raw)); })));
    }
    // .NET declares DateTime[] by its class name, not as a primitive array
    add(std::move(name), TypeInfo::SystemClass("System.DateTime[]"), std::move(v));
    return *this;
}

RecordBuilder& RecordBuilder::singleArray(std::string name,
                                          const std::optional<std::vector<float>>& value) {
    add(std::move(name), TypeInfo::PrimitiveArray(PrimitiveType::Single),
        value ? Value::Ref(AddSingles(doc_, *value)) : Value::Null());
    return *this;
}

// Three layers are made from the inside out: the element array, the List<T> record that refers to
// it, and the member that refers to the record. AddList needs the array's id, which fixes the
// order.
RecordBuilder& RecordBuilder::int32List(std::string name,
                                        const std::optional<std::vector<std::int32_t>>& value) {
    Value v;
    if (value) {
        const NodeId items =
            AddArray(doc_, TypeInfo::Primitive(PrimitiveType::Int32),
                     Items(*value, [](std::int32_t i) { return Value::Of(Primitive::Int32(i)); }));
        v = Value::Ref(
            AddList(doc_, kInt32, TypeInfo::PrimitiveArray(PrimitiveType::Int32), items));
    }
    add(std::move(name), TypeInfo::SystemClass(ListClassName(kInt32)), std::move(v));
    return *this;
}

RecordBuilder& RecordBuilder::stringList(std::string name,
                                         const std::optional<std::vector<std::string>>& value) {
    Value v;
    if (value) {
        // The lambda adds the strings while Items runs, so their nodes are in the document before
        // this array is. Each element makes its own addString call, repeated texts included.
        const NodeId items = AddArray(
            doc_, TypeInfo::String(),
            Items(*value, [this](const std::string& s) { return Value::Ref(doc_.addString(s)); }));
        v = Value::Ref(AddList(doc_, kString, TypeInfo::StringArray(), items));
    }
    add(std::move(name), TypeInfo::SystemClass(ListClassName(kString)), std::move(v));
    return *this;
}

RecordBuilder& RecordBuilder::int32GridList(std::string name,
                                            const std::optional<std::vector<Int32Grid>>& value) {
    Value v;
    if (value) {
        // The elements are references to arrays, hence the jagged shape. Grids of lengths {1, 3}
        // and {2, 2} give two rectangular arrays and one outer array of lengths {2}; the list's
        // _items member is declared as "System.Int32[,][]".
        const NodeId items = AddArray(
            doc_, TypeInfo::SystemClass(kInt32Grid),
            Items(*value, [this](const Int32Grid& g) { return Value::Ref(AddGrid(doc_, g)); }),
            ArrayShape::Jagged);
        v = Value::Ref(AddList(doc_, kInt32Grid,
                               TypeInfo::SystemClass(std::string(kInt32Grid) + "[]"), items));
    }
    add(std::move(name), TypeInfo::SystemClass(ListClassName(kInt32Grid)), std::move(v));
    return *this;
}

RecordBuilder& RecordBuilder::singleArrayList(
    std::string name, const std::optional<std::vector<std::vector<float>>>& value) {
    Value v;
    if (value) {
        // The element type is stated as a primitive array, while _items below is declared by the
        // class name "System.Single[][]", since an array of arrays is no primitive array.
        const NodeId items = AddArray(doc_, TypeInfo::PrimitiveArray(PrimitiveType::Single),
                                      Items(*value,
                                            [this](const std::vector<float>& floats) {
                                                return Value::Ref(AddSingles(doc_, floats));
                                            }),
                                      ArrayShape::Jagged);
        v = Value::Ref(AddList(doc_, kSingleArray,
                               TypeInfo::SystemClass(std::string(kSingleArray) + "[]"), items));
    }
    add(std::move(name), TypeInfo::SystemClass(ListClassName(kSingleArray)), std::move(v));
    return *this;
}

// cls_ points into the document, so the document must outlive the view. If the node is of another
// kind, cls_ stays null, the view starts out invalid, and the accessors return their defaults.
RecordView::RecordView(const Document& doc, NodeId node)
    : doc_(doc), cls_(doc.get<ClassNode>(node)) {
    if (cls_ == nullptr) {
        error_ = "root is no class record";
    }
}

const std::string& RecordView::className() const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    return cls_ ? cls_->name : none;
}

// Only the first failure is kept, for example "member name: not a string". Later reads still run
// but cannot replace the reason.
void RecordView::fail(std::string_view name, std::string_view why) {
    if (error_.empty()) {
        error_ = "member ";
        error_ += name;
        error_ += ": ";
        error_ += why;
    }
}

// Null comes back for two cases: an absent member, which is no error, and a member of another kind
// or type, which is. Types must match exactly; a Boolean is not accepted where an Int32 is asked
// for.
const Primitive* RecordView::primitive(std::string_view name, PrimitiveType type) {
    const Member* m = cls_ ? cls_->find(name) : nullptr;
    if (m == nullptr) {
        return nullptr;
    }
    const Primitive* p = m->value.primitive();
    if (p == nullptr || p->type != type) {
        fail(name, "not of the expected primitive type");
        return nullptr;
    }
    return p;
}

std::int32_t RecordView::int32(std::string_view name) {
    const Primitive* p = primitive(name, PrimitiveType::Int32);
    return p ? p->asInt32() : 0;
}

bool RecordView::boolean(std::string_view name) {
    const Primitive* p = primitive(name, PrimitiveType::Boolean);
    return p ? p->asBoolean() : false;
}

float RecordView::single(std::string_view name) {
    const Primitive* p = primitive(name, PrimitiveType::Single);
    return p ? p->asSingle() : 0.0f;
}

std::uint64_t RecordView::dateTime(std::string_view name) {
    const Primitive* p = primitive(name, PrimitiveType::DateTime);
    return p ? p->bits : 0;
}

// Absent and null members both give null without an error, so the callers report them as none.
// Only a primitive stored in the member's place makes the view invalid.
const Value* RecordView::reference(std::string_view name) {
    const Member* m = cls_ ? cls_->find(name) : nullptr;
    if (m == nullptr || m->value.isNull()) {
        return nullptr;
    }
    if (!m->value.node()) {
        fail(name, "holds a primitive where an object belongs");
        return nullptr;
    }
    return &m->value;
}

std::optional<std::string> RecordView::string(std::string_view name) {
    const Value* v = reference(name);
    if (v == nullptr) {
        return std::nullopt;
    }
    if (const auto* s = doc_.get<StringNode>(*v)) {
        return s->text;
    }
    fail(name, "not a string");
    return std::nullopt;
}

// The callers dereference primitive() on each item without a test. They depend on the element type
// compared here and on the document's arrays holding only primitives of the type they declare.
const ArrayNode* RecordView::array(std::string_view name, PrimitiveType element) {
    const Value* v = reference(name);
    if (v == nullptr) {
        return nullptr;
    }
    const auto* arr = doc_.get<ArrayNode>(*v);
    if (arr == nullptr || arr->lengths.size() != 1 ||
        arr->element != TypeInfo::Primitive(element)) {
        fail(name, "not an array of the expected type");
        return nullptr;
    }
    return arr;
}

std::optional<std::vector<bool>> RecordView::booleanArray(std::string_view name) {
    const ArrayNode* arr = array(name, PrimitiveType::Boolean);
    if (arr == nullptr) {
        return std::nullopt;
    }
    std::vector<bool> out;
    for (const Value& v : arr->items) {
        out.push_back(v.primitive()->asBoolean());
    }
    return out;
}

std::optional<std::vector<std::uint64_t>> RecordView::dateTimeArray(std::string_view name) {
    const ArrayNode* arr = array(name, PrimitiveType::DateTime);
    if (arr == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> out;
    for (const Value& v : arr->items) {
        out.push_back(v.primitive()->bits);
    }
    return out;
}

std::optional<std::vector<float>> RecordView::singleArray(std::string_view name) {
    const ArrayNode* arr = array(name, PrimitiveType::Single);
    if (arr == nullptr) {
        return std::nullopt;
    }
    std::vector<float> out;
    for (const Value& v : arr->items) {
        out.push_back(v.primitive()->asSingle());
    }
    return out;
}

// The element array may be longer than the list, as .NET keeps spare capacity: with four items and
// _size 3, the first three are returned. Element types are left to the callers to check.
std::optional<std::vector<Value>> RecordView::listItems(std::string_view name) {
    const Value* v = reference(name);
    if (v == nullptr) {
        return std::nullopt;
    }
    const auto* list = doc_.get<ClassNode>(*v);
    if (list == nullptr || !list->name.starts_with(kListPrefix)) {
        fail(name, "not a generic list");
        return std::nullopt;
    }
    const Member* items = list->find("_items");
    const Member* size = list->find("_size");
    const ArrayNode* arr = items ? doc_.get<ArrayNode>(items->value) : nullptr;
    const Primitive* count = size ? size->value.primitive() : nullptr;
    // The order matters: the pointers are tested before they are used. Once all of this has
    // passed, the count lies between zero and the number of items, so the range copied below stays
    // inside the array.
    if (arr == nullptr || arr->lengths.size() != 1 || count == nullptr ||
        count->type != PrimitiveType::Int32 || count->asInt32() < 0 ||
        static_cast<std::size_t>(count->asInt32()) > arr->items.size()) {
        fail(name, "a list whose items or count are broken");
        return std::nullopt;
    }
    return std::vector<Value>(arr->items.begin(), arr->items.begin() + count->asInt32());
}

std::optional<std::vector<std::int32_t>> RecordView::int32List(std::string_view name) {
    auto items = listItems(name);
    if (!items) {
        return std::nullopt;
    }
    std::vector<std::int32_t> out;
    for (const Value& v : *items) {
        const Primitive* p = v.primitive();
        // Needed for each item, because listItems accepts a list of any element type. One mismatch
        // discards the whole list.
        if (p == nullptr || p->type != PrimitiveType::Int32) {
            fail(name, "a list of something other than integers");
            return std::nullopt;
        }
        out.push_back(p->asInt32());
    }
    return out;
}

std::optional<std::vector<std::string>> RecordView::stringList(std::string_view name) {
    auto items = listItems(name);
    if (!items) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const Value& v : *items) {
        if (v.isNull()) {
            // After this a null and an empty string look alike. Written again through
            // RecordBuilder::stringList, the element becomes a string node instead of a null
            // reference.
            out.emplace_back();
        } else if (const auto* s = doc_.get<StringNode>(v)) {
            out.push_back(s->text);
        } else {
            fail(name, "a list of something other than strings");
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::vector<Int32Grid>> RecordView::int32GridList(std::string_view name) {
    auto items = listItems(name);
    if (!items) {
        return std::nullopt;
    }
    std::vector<Int32Grid> out;
    for (const Value& v : *items) {
        Int32Grid grid;
        const auto* arr = doc_.get<ArrayNode>(v);
        // Any rank is accepted, so a one-dimensional array of three integers gives lengths {3}. An
        // element that does not match is not reported through fail(): the grid is appended empty,
        // which keeps later elements at their index and leaves the view valid.
        if (arr != nullptr && arr->element == TypeInfo::Primitive(PrimitiveType::Int32)) {
            grid.lengths = arr->lengths;
            for (const Value& cell : arr->items) {
                grid.cells.push_back(cell.primitive()->asInt32());
            }
        }
        out.push_back(std::move(grid));
    }
    return out;
}

std::optional<std::vector<std::vector<float>>> RecordView::singleArrayList(std::string_view name) {
    auto items = listItems(name);
    if (!items) {
        return std::nullopt;
    }
    std::vector<std::vector<float>> out;
    for (const Value& v : *items) {
        std::vector<float> floats;
        // A null skips the checks and leaves floats empty, but the element is still appended, so
        // positions hold. Anything else must be a one-dimensional float array, or the whole list
        // is given up.
        if (!v.isNull()) {
            const auto* arr = doc_.get<ArrayNode>(v);
            if (arr == nullptr || arr->lengths.size() != 1 ||
                arr->element != TypeInfo::Primitive(PrimitiveType::Single)) {
                fail(name, "a list of something other than float arrays");
                return std::nullopt;
            }
            for (const Value& f : arr->items) {
                floats.push_back(f.primitive()->asSingle());
            }
        }
        out.push_back(std::move(floats));
    }
    return out;
}

}  // namespace engine::serial
