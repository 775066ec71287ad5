"""Everything in a description that can be referred to by name."""

from .ids import IdSpace
from .stores import Stores
from .texts import Texts


class Names:
    def __init__(self):
        self.texts = Texts()
        self.stores = Stores(self.texts)
        self.forms = IdSpace("form")
        # The engine keeps a rule's id where it keeps a question's, so automatic question ids stay above the rules'.
        self.questions = IdSpace("question", first=0x100)
        self.labels = IdSpace("label", highest=0xFFFF)
        self.rules = IdSpace("rule", lowest=0, highest=0xFF)

    def assign(self):
        self.stores.finish()
        for space in (self.texts.ids, self.forms, self.questions, self.labels, self.rules):
            space.assign()
