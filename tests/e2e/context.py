"""What the end-to-end cases share: the Wine environment of this run and the artefacts folder."""


class _Ref:
    env = None
    artifacts = None


ENV_REF = _Ref()
