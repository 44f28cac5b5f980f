-- The reconciliation and download replies the central side sends (713 is
-- listed with the composing templates). 大小额类型 1 gives the replies of the
-- large-value system their work date (大额工作日), 2 the bulk ones theirs.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('711', 'hvps.711.001.01', '大额业务对账汇总核对报文', 1, '', 1, null),
  ('715', 'hvps.715.001.01', '大额业务下载应答报文', 1, '', 1, null),
  ('721', 'beps.721.001.01', '小额业务汇总核对报文', 2, '', 1, null),
  ('723', 'beps.723.001.01', '小额业务包明细核对应答报文', 2, '', 1, null),
  ('725', 'beps.725.001.01', '小额业务包下载应答报文', 2, '', 1, null);
