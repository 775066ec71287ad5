"""Turns the statements of a description into one form set."""

from . import items, packages, questions
from .arguments import Arguments
from .expansion import Expansion
from .expressions import compile_expression, headed_expression
from .ifr import (
    CONDITIONS,
    MANUFACTURING_DEFAULTS,
    PLATFORM_SETUP_GUID,
    STANDARD_DEFAULTS,
    STANDARD_FORM_GUID,
    Code,
    Op,
    extension,
)
from .names import Names
from .question import Question
from .source import SourceError, Statement, Token

_ITEMS = {
    "subtitle": items.Subtitle,
    "text": items.Text,
    "separator": items.Separator,
    "reset_button": items.ResetButton,
    "one_of": questions.OneOf,
    "checkbox": questions.Checkbox,
    "numeric": questions.Numeric,
    "string": questions.String,
    "password": questions.Password,
    "ordered_list": questions.OrderedList,
    "date": questions.Date,
    "time": questions.Time,
    "action": questions.Action,
    "goto": questions.Goto,
    "link": questions.Link,
}
_DEFAULT_STORES = {STANDARD_DEFAULTS: "Standard defaults", MANUFACTURING_DEFAULTS: "Manufacturing defaults"}


class Form:
    def __init__(self, arguments, names):
        self.name = arguments.next("a name")
        self.title_token = arguments.next("a title")
        self.title = names.texts.caption_id(self.title_token)
        self.id = names.forms.add(self.name, self.name.name(), arguments.get("id"))
        parent = arguments.get("parent")
        self.parent = parent and names.forms.reference(parent)
        self.hidden, self.modal, self.locked = (arguments.flag(flag) for flag in ("hidden", "modal", "locked"))
        other_method = arguments.get("map")
        self.method = other_method.guid() if other_method else STANDARD_FORM_GUID if arguments.flag("map") else None
        tags = [Op(code) for code, wanted in ((Code.MODAL_TAG, self.modal), (Code.LOCKED, self.locked)) if wanted]
        if self.method:
            self.opcode = Op(Code.FORM_MAP, "HH16s", self.id, self.title, self.method, children=tags, origin=self)
        else:
            self.opcode = Op(Code.FORM, "HH", self.id, self.title, children=tags, origin=self)


class FormSet:
    """A compiled description. `package` is its forms package, to which the offsets of its opcodes refer."""

    def __init__(self, path):
        expansion = Expansion(path)
        self.files = expansion.files
        self.names = Names()
        self._path = path
        self._submenus = []
        declarations = {"formset": [], "store": [], "message": [], "extend": []}
        body = []
        for statement in expansion.statements:
            declarations.get(statement.keyword.value, body).append(statement)

        head = self._read_header(declarations["formset"])
        for statement in declarations["message"]:
            with Arguments(statement) as arguments:
                self.names.texts.add_named(arguments.next("a name"), arguments.next("a text"))
        for statement in declarations["store"]:
            self.names.stores.declare(statement)
        self._forms = {}
        forms = [self._top_level(statement) for statement in body]
        for statement in declarations["extend"]:
            self._extend(statement)
        if not self._forms:
            raise declarations["formset"][0].error("the form set has no form")
        self.names.assign()

        # A store with a role that no form uses is the engine's business alone.
        stores = [store.opcode() for store in self.names.stores if store.used or not store.has_role]
        self.opcode.children = head + stores + forms + self._submenus
        encoded = bytearray(packages.HEADER_SIZE)
        self.opcode.encode(encoded)
        self.package = packages.package(packages.FORMS, bytes(encoded[packages.HEADER_SIZE :]))

    def origins(self, kind):
        return [op.origin for op in self.opcode.descendants() if isinstance(op.origin, kind)]

    def questions(self):
        return self.origins(Question)

    def package_list(self):
        return packages.package_list(self.list_guid, [self.package, *self.names.texts.packages(self._path)])

    def _read_header(self, statements):
        if len(statements) != 1:
            where = statements[1].keyword.where if statements else f"{self._path}:1"
            raise SourceError(f"{where}: a description has exactly one 'formset'")
        texts = self.names.texts
        with Arguments(statements[0]) as arguments:
            title = arguments.next("a title")
            self.title = texts.caption_id(title)
            self.help = texts.id_of(arguments.get("help") or title)
            guid = arguments.require("guid")
            self.guid = guid.guid()
            self.list_guid = (arguments.get("list_guid") or guid).guid()
            class_guid = arguments.get("class_guid")
            numbers = {key: arguments.number(key) for key in ("class", "subclass")}
            texts.ids.first = arguments.number("first_string", texts.ids.first, texts.ids.first)
            self.names.questions.first = arguments.number("first_question", self.names.questions.first, 1)
        self.class_, self.subclass = (number or 0 for number in numbers.values())
        class_guid = class_guid.guid() if class_guid else PLATFORM_SETUP_GUID
        self.opcode = Op(Code.FORM_SET, "16sHHB16s", self.guid, self.title, self.help, 1, class_guid)
        head = [extension(key, number) for key, number in numbers.items() if number is not None]
        for store, name in _DEFAULT_STORES.items():
            text = Token("text", name, title.where, template=name)
            head.append(Op(Code.DEFAULTSTORE, "HH", texts.id_of(text), store))
        return head

    def _condition(self, statement, read_child):
        if not statement.children:
            raise statement.error(f"'{statement.keyword.value}' needs a block")
        scope = [compile_expression(statement, self.names), *map(read_child, statement.children)]
        return Op(CONDITIONS[statement.keyword.value], children=scope)

    def _top_level(self, statement):
        if statement.keyword.value in CONDITIONS:
            return self._condition(statement, self._top_level)
        if not statement.keyword.is_a("form"):
            raise statement.error(f"'{statement.keyword.value}' does not belong outside a form")
        with Arguments(statement, block=True) as arguments:
            form = self._new_form(arguments)
        form.opcode.children += map(self._row, statement.children)
        return form.opcode

    def _new_form(self, arguments):
        form = Form(arguments, self.names)
        self._forms[form.id] = form
        return form

    def _extend(self, statement):
        with Arguments(statement, block=True) as arguments:
            form = self._forms[self.names.forms.find(arguments.next("a form"))]
        form.opcode.children += map(self._row, statement.children)

    def _row(self, statement):
        keyword = statement.keyword.value
        if keyword in _ITEMS:
            return _ITEMS[keyword](statement, self.names).opcode
        if keyword in CONDITIONS:
            return self._condition(statement, self._row)
        if keyword == "submenu":
            return self._submenu(statement)
        if keyword == "rule":
            name, expression = headed_expression(statement, "NAME", self.names)
            return Op(Code.RULE, "B", self.names.rules.add(name, name.name()), children=[expression])
        if keyword == "label":
            with Arguments(statement) as arguments:
                name = arguments.next("a name")
                return extension("label", self.names.labels.add(name, name.name(), arguments.get("id")))
        if keyword == "extension":
            return items.vendor_extension(statement)
        raise statement.error(f"'{keyword}' does not belong in a form")

    def _submenu(self, statement):
        """A form, and in its place the row that leads to it."""
        with Arguments(statement, block=True) as arguments:
            form = self._new_form(arguments)
            help_text, rows = items.read_help(statement, arguments)
            access = items.read_access(arguments)
        help_lines = [Statement(Token("word", "help", help_text.where), [help_text])] if help_text else []
        goto = questions.Goto(Statement(statement.keyword, [form.name, form.title_token], help_lines), self.names)
        goto.access = access
        self._submenus.append(form.opcode)
        form.opcode.children += map(self._row, rows)
        return goto.opcode
