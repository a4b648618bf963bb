#!/usr/bin/env python3
"""Drives headless Chromium over its DevTools pipe through the frames of a page.

    site_in_browser.py URL PROFILE-FOLDER STEP...

A step is FRAME:EXPRESSION, FRAME the name of a frame of the page ("top" for the page itself).
The expression is evaluated in that frame until its value is true or five seconds pass; each step
prints one line, the last value as JSON. "${N}" in a step stands for the value of step N (from 0),
as a script literal. Then every exception that a page of the site did not
catch is printed as a line "exception: ...". The browser runs as a user has it: without
--allow-file-access-from-files, so that each file is an origin of its own."""
import json
import os
import select
import subprocess
import sys
import time


class Browser:
    def __init__(self, profile):
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()

        def pipes():
            os.dup2(commands_read, 3)
            os.dup2(replies_write, 4)

        self.process = subprocess.Popen(
            ['chromium', '--headless', '--no-sandbox', '--disable-gpu', '--remote-debugging-pipe',
             '--no-first-run', '--window-size=1280,800', '--user-data-dir=' + profile, 'about:blank'],
            preexec_fn=pipes, pass_fds=(3, 4), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(replies_write)
        self.buffer = b''
        self.last = 0
        self.contexts = {}  # frame id -> context id of its page's own scripts
        self.exceptions = []

    def close(self):
        self.process.kill()
        self.process.wait()

    def send(self, method, params=None, session=None, timeout=10):
        self.last += 1
        message = {'id': self.last, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        os.write(self.commands, json.dumps(message).encode() + b'\0')
        end = time.time() + timeout
        while True:
            reply = self.read(end - time.time())
            if reply is None:
                raise RuntimeError('no answer to ' + method)
            if reply.get('id') == self.last:
                if 'error' in reply:
                    raise RuntimeError(method + ': ' + reply['error'].get('message', ''))
                return reply['result']
            self.event(reply)

    def read(self, timeout):
        while b'\0' not in self.buffer:
            if timeout <= 0 or not select.select([self.replies], [], [], timeout)[0]:
                return None
            chunk = os.read(self.replies, 1 << 16)
            if not chunk:
                return None
            self.buffer += chunk
        one, self.buffer = self.buffer.split(b'\0', 1)
        return json.loads(one)

    def event(self, message):
        method, params = message.get('method'), message.get('params', {})
        if method == 'Runtime.executionContextCreated':
            context = params['context']
            if context.get('auxData', {}).get('isDefault'):
                self.contexts[context['auxData']['frameId']] = context['id']
        elif method == 'Runtime.executionContextDestroyed':
            self.contexts = {f: c for f, c in self.contexts.items() if c != params['executionContextId']}
        elif method == 'Runtime.exceptionThrown':
            details = params['exceptionDetails']
            text = details.get('exception', {}).get('description') or details.get('text', '')
            self.exceptions.append(text.splitlines()[0] if text else '?')


def frames(tree):
    yield tree['frame']
    for child in tree.get('childFrames', []):
        yield from frames(child)


def main():
    url, profile, steps = sys.argv[1], sys.argv[2], sys.argv[3:]
    browser = Browser(profile)
    try:
        target = browser.send('Target.createTarget', {'url': 'about:blank'})['targetId']
        session = browser.send('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        browser.send('Page.enable', session=session)
        browser.send('Runtime.enable', session=session)
        browser.send('Page.navigate', {'url': url}, session=session)
        values = []
        for step in steps:
            name, expression = step.split(':', 1)
            for number, earlier in enumerate(values):
                expression = expression.replace('${%d}' % number, json.dumps(earlier))
            value, end = None, time.time() + 5
            while True:
                tree = browser.send('Page.getFrameTree', session=session)['frameTree']
                frame = next((f for f in frames(tree) if (f.get('name') or 'top') == name), None)
                context = browser.contexts.get(frame['id']) if frame else None
                if context:
                    try:
                        result = browser.send('Runtime.evaluate', {'expression': expression, 'contextId': context,
                                                                   'returnByValue': True}, session=session)
                        value = result.get('result', {}).get('value')
                    except RuntimeError:
                        value = None  # the frame went on to another page meanwhile
                if value or time.time() > end:
                    break
                time.sleep(0.1)
            values.append(value)
            print(json.dumps(value), flush=True)
        # Let late timers and messages run out before the exceptions are counted.
        time.sleep(0.3)
        browser.send('Runtime.evaluate', {'expression': '0'}, session=session)
        for text in browser.exceptions:
            print('exception: ' + text, flush=True)
    finally:
        browser.close()


if __name__ == '__main__':
    main()
