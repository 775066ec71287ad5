"""The forms compiler. docs/forms.md describes its language and what it writes."""
