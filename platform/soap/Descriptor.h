#pragma once
// Contract descriptors: every record, array and enumeration of the service
// catalogues is one constexpr table of these plain structs. The SOAP runtime
// derives presence flags, ownership, release order and registration from them.
// Literal types only, so loading the tables runs no constructors.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vexor::soap {

// How a member (or an array item) is held.
enum class Kind : std::uint8_t {
    String, Int, Long, Short, UnsignedByte, Boolean, Double,
    Decimal,      // owned TXSDecimal, no object = no value
    DateTime,     // owned TXSDateTime, no object = no value
    AnyType,      // variant copy
    XmlDocument,  // shared reference to a parsed document
    Record,       // owned record; `type` names it
    Array,        // array type; `type` names the ArrayDesc
    Enum,         // position in the enumeration; `type` names the EnumDesc
    Stream,       // byte stream (StreamBody)
};

// Member flags, bit values as the registry takes them.
enum Flag : std::uint8_t {
    NoFlags     = 0,
    Optional    = 1,
    Unbounded   = 2,
    Nillable    = 4,
    Unqualified = 8,
    Attribute   = 16,
    Text        = 32,
    Ref         = 128,
};

struct Member {
    std::string_view name;           // also the XML element name
    Kind kind;
    std::string_view type = {};      // contract name for Record/Array/Enum
    std::uint8_t flags = NoFlags;
    std::string_view itemName = {};  // array members: the registered item name
};

// Namespace kinds; a data-contract namespace carries its path.
enum class NsKind : std::uint8_t { DataContract, Service, SerializationArrays, Message, Binding };

struct Namespace {
    NsKind kind;
    std::string_view path = {};      // DataContract path ("Dominio.ObjetosDeValor.Embarcador.Carga"), or a binding's literal namespace
};

struct RecordDesc {
    std::string_view name;           // contract name, qualified where the XML name repeats ("WebService.Carga.Pedido")
    Namespace ns;
    std::span<const Member> members; // declaration (= wire) order
};

struct ArrayDesc {
    std::string_view name;           // contract name ("ArrayOfProduto", "WebService.Carga.ArrayOfProtocolos")
    Namespace ns;
    Kind itemKind;
    std::string_view itemType = {};  // contract name of a Record/Enum item
};

struct EnumDesc {
    std::string_view name;
    Namespace ns;
    std::span<const std::string_view> values; // in order; position = stored value
};

// A type registered on its own that is neither record, array nor enumeration:
// the byte stream (Kind::Stream) and the named string types of some bindings.
struct ScalarDesc {
    std::string_view name;
    Namespace ns;
    Kind kind;
};

// Direction of an operation parameter.
enum class ParamDir : std::uint8_t { In, InOut, Out };

// One parameter of a service operation. flags carries Nillable or Unqualified
// where the parameter's registration gives them; itemName overrides the item
// name derived from an array's element.
struct ParamDesc {
    std::string_view name;           // also the element name
    Kind kind;
    std::string_view type = {};      // contract name for Record/Array/Enum/Stream
    std::uint8_t flags = NoFlags;
    ParamDir dir = ParamDir::In;
    std::string_view itemName = {};
};

// What an operation answers: its result type, the element form of that
// type (a record's element type, an array's element form), or nothing.
enum class ResultForm : std::uint8_t { Type, Element, None };

// One operation of a service interface, in declaration order.
struct OperationDesc {
    std::string_view name;
    std::span<const ParamDesc> params;
    Kind resultKind = Kind::Record;
    std::string_view resultType = {}; // contract name of the result type; empty for a primitive
    ResultForm resultForm = ResultForm::Type;
};

// A service interface: its name, GUID ("{84AE44A1-...}") and operations.
struct InterfaceDesc {
    std::string_view name;
    std::string_view guid;
    std::span<const OperationDesc> operations;
};

// XML name of a contract: the part after the last dot of its contract name.
constexpr std::string_view xmlName(std::string_view contractName)
{
    const auto dot = contractName.rfind('.');
    return dot == std::string_view::npos ? contractName : contractName.substr(dot + 1);
}

// XML schema name of a primitive kind ("string", "int", "anyType"); empty for
// records, arrays, enumerations and the byte stream.
constexpr std::string_view xmlTypeName(Kind kind)
{
    switch (kind) {
    case Kind::String: return "string";
    case Kind::Int: return "int";
    case Kind::Long: return "long";
    case Kind::Short: return "short";
    case Kind::UnsignedByte: return "unsignedByte";
    case Kind::Boolean: return "boolean";
    case Kind::Double: return "double";
    case Kind::Decimal: return "decimal";
    case Kind::DateTime: return "dateTime";
    case Kind::AnyType: return "anyType";
    default: return {};
    }
}

} // namespace vexor::soap
