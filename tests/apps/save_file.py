"""The save folder as the game keeps it, for the app tests: a save written the way the game
writes one (the prefs table of save.db)."""
import os
import sqlite3


def write_save(folder, values):
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "save.db"))
    db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    db.executemany("INSERT INTO prefs VALUES (?, ?)", values.items())
    db.commit()
    db.close()
