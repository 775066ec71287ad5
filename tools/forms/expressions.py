"""Compiles infix expressions into the postfix opcodes of IFR."""

from .ifr import Code, Op
from .source import Token

_COMPARISONS = {
    "==": Code.EQUAL,
    "!=": Code.NOT_EQUAL,
    "<": Code.LESS_THAN,
    "<=": Code.LESS_EQUAL,
    ">": Code.GREATER_THAN,
    ">=": Code.GREATER_EQUAL,
}
# From the loosest binding to the tightest; `not` and the comparisons lie between the two groups.
_LOGIC = ({"or": Code.OR}, {"and": Code.AND})
_ARITHMETIC = (
    {"|": Code.BITWISE_OR},
    {"&": Code.BITWISE_AND},
    {"<<": Code.SHIFT_LEFT, ">>": Code.SHIFT_RIGHT},
    {"+": Code.ADD, "-": Code.SUBTRACT},
    {"*": Code.MULTIPLY, "/": Code.DIVIDE, "%": Code.MODULO},
)
_CONSTANTS = {
    "true": Code.TRUE,
    "false": Code.FALSE,
    "this": Code.THIS,
    "zero": Code.ZERO,
    "one": Code.ONE,
    "ones": Code.ONES,
    "undefined": Code.UNDEFINED,
    "version": Code.VERSION,
}
_INTEGERS = ((Code.UINT8, "B", 8), (Code.UINT16, "H", 16), (Code.UINT32, "I", 32), (Code.UINT64, "Q", 64))
# The opcode, the number of operands, and the opcode's own format byte if it has one.
_FUNCTIONS = {
    "lower": (Code.TO_LOWER, 1),
    "upper": (Code.TO_UPPER, 1),
    "length": (Code.LENGTH, 1),
    "integer": (Code.TO_UINT, 1),
    "boolean": (Code.TO_BOOLEAN, 1),
    "decimal": (Code.TO_STRING, 1, 0),
    "signed_decimal": (Code.TO_STRING, 1, 1),
    "hex": (Code.TO_STRING, 1, 2),
    "upper_hex": (Code.TO_STRING, 1, 3),
    "question": (Code.QUESTION_REF2, 1),
    "string": (Code.STRING_REF2, 1),
    "match": (Code.MATCH, 2),
    "join": (Code.CATENATE, 2),
    "mid": (Code.MID, 3),
    "token": (Code.TOKEN, 3),
    "find": (Code.FIND, 3, 0),
    "find_any_case": (Code.FIND, 3, 1),
    "span": (Code.SPAN, 3, 0),
    "span_outside": (Code.SPAN, 3, 1),
}


def _scoped(ops):
    """Browsers find the end of an expression of several opcodes by the scope that its first one opens."""
    first, *rest = ops
    if rest:
        first.children = rest
    return first


def _question_of(ops):
    return ops[0].fields[0] if len(ops) == 1 and ops[0].code == Code.QUESTION_REF1 else None


def _equality(left, right):
    """The one-opcode form of `left == right`, if there is one. Special controls are recognised by it."""
    question = _question_of(left)
    if question is None or len(right) > 1:
        return None
    if right[0].code in (Code.UINT8, Code.UINT16):
        return Op(Code.EQ_ID_VAL, "HH", question, *right[0].fields)
    if right[0].code == Code.QUESTION_REF1:
        return Op(Code.EQ_ID_ID, "HH", question, *right[0].fields)
    return None


class _Parser:
    def __init__(self, tokens, end, names):
        self._tokens = [end, *reversed(tokens)]
        self._names = names

    def whole(self):
        ops = self._expression()
        if len(self._tokens) > 1:
            raise self._tokens[-1].error(f"unexpected '{self._tokens[-1].value}' in the expression")
        return ops

    def _next(self):
        if len(self._tokens) == 1:
            raise self._tokens[0].error("the expression is incomplete")
        return self._tokens.pop()

    def _accept(self, *spellings):
        return self._next() if self._tokens[-1].is_a(*spellings) else None

    def _expect(self, mark):
        token = self._next()
        if not token.is_a(mark):
            raise token.error(f"expected '{mark}', not '{token.value}'")

    def _expression(self):
        condition = self._binary(_LOGIC, self._negation)
        if not self._accept("?"):
            return condition
        if_true = self._expression()
        self._expect(":")
        return [*condition, *self._expression(), *if_true, Op(Code.CONDITIONAL)]

    def _binary(self, levels, operand):
        if not levels:
            return operand()
        ops = self._binary(levels[1:], operand)
        while operator := self._accept(*levels[0]):
            ops += [*self._binary(levels[1:], operand), Op(levels[0][operator.value])]
        return ops

    def _negation(self):
        return [*self._negation(), Op(Code.NOT)] if self._accept("not") else self._comparison()

    def _comparison(self):
        left = self._binary(_ARITHMETIC, self._operand)
        operator = self._accept("in", *_COMPARISONS)
        if not operator:
            return left
        if operator.is_a("in"):
            return [self._membership(left, operator)]
        right = self._binary(_ARITHMETIC, self._operand)
        equality = operator.is_a("==", "!=") and _equality(left, right)
        if equality:
            return [equality] if operator.is_a("==") else [equality, Op(Code.NOT)]
        return [*left, *right, Op(_COMPARISONS[operator.value])]

    def _membership(self, left, operator):
        question = _question_of(left)
        if question is None:
            raise operator.error("'in' needs a question on its left")
        self._expect("[")
        numbers = self._separated(lambda: self._next().number())
        self._expect("]")
        return Op(Code.EQ_ID_VAL_LIST, f"HH{len(numbers)}H", question, len(numbers), *numbers).checked(operator)

    def _separated(self, item):
        items = [item()]
        while self._accept(","):
            items.append(item())
        return items

    def _operand(self):
        token = self._next()
        if token.kind == "text":
            return [Op(Code.STRING_REF1, "H", self._names.texts.id_of(token))]
        if token.is_a("~"):
            return [*self._operand(), Op(Code.BITWISE_NOT)]
        if token.is_a("("):
            ops = self._expression()
        elif token.is_number():
            value = token.number(0, 2**64 - 1)
            return [next(Op(code, layout, value) for code, layout, bits in _INTEGERS if value >> bits == 0)]
        elif token.name() in _CONSTANTS:
            return [Op(_CONSTANTS[token.value])]
        elif self._accept("("):
            ops = self._call(token)
        else:
            return [Op(Code.QUESTION_REF1, "H", self._names.questions.reference(token))]
        self._expect(")")
        return ops

    def _call(self, name):
        if name.is_a("rule"):
            rule = self._next()
            number = rule.number(0, 0xFF) if rule.is_number() else self._names.rules.reference(rule)
            return [Op(Code.RULE_REF, "B", number)]
        if name.is_a("get", "set"):
            return self._access(name)
        if name.is_a("map"):
            return self._map()
        if name.is_a("foreign"):
            return self._foreign()
        if name.value not in _FUNCTIONS:
            raise name.error(f"there is no function '{name.value}'")
        code, count, *format_byte = _FUNCTIONS[name.value]
        operands = self._separated(self._expression)
        if len(operands) != count:
            raise name.error(f"'{name.value}' takes {count} operands")
        return [*sum(operands, []), Op(code, "B" * len(format_byte), *format_byte)]

    def _access(self, name):
        place = self._names.stores.place(self._next())
        fields = *self._names.stores.address(place), place.field.type.code
        if name.is_a("get"):
            return [Op(Code.GET, "HHB", *fields)]
        self._expect(",")
        return [*self._expression(), Op(Code.SET, "HHB", *fields)]

    def _map(self):
        ops, pairs = self._expression(), []
        while self._accept(","):
            pairs.append(_scoped(self._expression()))
            self._expect(":")
            pairs.append(_scoped(self._expression()))
        return [*ops, Op(Code.MAP, children=pairs)]

    def _foreign(self):
        """A question of another form set, which is named by its GUID or by its device path."""
        owner = self._next()
        self._expect(",")
        if owner.kind == "text":
            return [*self._expression(), Op(Code.QUESTION_REF3, "H", self._names.texts.id_of(owner))]
        return [*self._expression(), Op(Code.QUESTION_REF3, "H16s", 0, owner.guid())]


def compile_expression(statement, names, skip=0):
    """The expression that makes up a statement's line after its first `skip` tokens, as one opcode with its scope."""
    end = Token("end", "", statement.keyword.where)
    return _scoped(_Parser(statement.tokens[skip:], end, names).whole())


def headed_expression(statement, what, names):
    """The first token of a line, and the expression after it."""
    if not statement.tokens or statement.children:
        raise statement.error(f"expected '{statement.keyword.value} {what} EXPRESSION'")
    return statement.tokens[0], compile_expression(statement, names, skip=1)
