# Reads a news article as Python's email package does and prints what a reader would show:
# the decoded From, Subject and Organization, the text's declared charset, and the text.
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as f:
    article = email.message_from_binary_file(f, policy=email.policy.default)
out = sys.stdout.buffer
for name in ("From", "Subject", "Organization"):
    out.write(("%s: %s\n" % (name, article[name])).encode("utf-8"))
out.write(("Charset: %s\n" % article.get_content_charset()).encode("utf-8"))
out.write(article.get_content().encode("utf-8"))
