# Writes generated content JSON (a leading `// comment` line, then 2-space-indented JSON) or, in check mode,
# compares what would be written with the files on disk and records the differences.
import json
import pathlib


def json_text(obj, comment):
    """The exact text write_json puts in a file: one `// comment` line, then the JSON, then a newline."""
    if "\n" in comment:
        raise ValueError("the leading comment must be one line")
    return f"// {comment}\n" + json.dumps(obj, indent=2, ensure_ascii=False) + "\n"


class JsonWriter:
    """Writes files, or with check=True only compares them; `stale` lists the files that differ."""

    def __init__(self, check=False):
        self.check = check
        self.stale = []
        self.written = []

    def write_text(self, path, text):
        path = pathlib.Path(path)
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == text:
            return False
        if self.check:
            self.stale.append(path)
            return True
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        self.written.append(path)
        return True

    def write_json(self, path, obj, comment):
        return self.write_text(path, json_text(obj, comment))


def write_json(path, obj, comment, check=False):
    """Writes obj to path as `// comment` + 2-space JSON, or with check=True only compares. Returns True when
    the file on disk differed (and was rewritten unless checking)."""
    return JsonWriter(check).write_json(path, obj, comment)
